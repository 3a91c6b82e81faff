/*
 * Ties seven lobby screens to their controllers in the shared page registry, under the module's
 * name and each view's own kPageName. The function must have run before one of these pages is
 * asked for by name, and it keeps no state of its own.
 */
#include "moduleMarvessaLobby/views/LobbyPopupScreens.h"

#include "moduleMarvessaLobby/ctrllers/CustomerServiceCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LobbyHelpLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LobbySettingLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/PersonalInfoLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/TouXiangGengXinLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/ValidIdentifyInfoPopupCtrller.h"
#include "moduleMarvessaLobby/ctrllers/WebViewPortraitCtrller.h"
#include "moduleMarvessaLobby/views/CustomerService.h"
#include "moduleMarvessaLobby/views/LobbyHelpLayer.h"
#include "moduleMarvessaLobby/views/LobbySettingLayer.h"
#include "moduleMarvessaLobby/views/PersonalInfoLayer.h"
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"
#include "moduleMarvessaLobby/views/ValidIdentifyInfoPopup.h"
#include "moduleMarvessaLobby/views/WebViewPortrait.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerLobbyPopupScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    // Has to match the module name used when a page is opened, because the registry gets it as
    // part of each registration.
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The template arguments are the view and then its controller; the name comes from the view
    // class, so renaming a page takes a change in one place.
    registry.registerPage<LobbySettingLayer, LobbySettingLayerCtrller>(
        kModule, LobbySettingLayer::kPageName);
    registry.registerPage<LobbyHelpLayer, LobbyHelpLayerCtrller>(kModule,
                                                                 LobbyHelpLayer::kPageName);
    registry.registerPage<CustomerService, CustomerServiceCtrller>(kModule,
                                                                   CustomerService::kPageName);
    registry.registerPage<WebViewPortrait, WebViewPortraitCtrller>(kModule,
                                                                   WebViewPortrait::kPageName);
    registry.registerPage<PersonalInfoLayer, PersonalInfoLayerCtrller>(
        kModule, PersonalInfoLayer::kPageName);
    // The view is spelled TuoXiang and its controller TouXiang, so a text search for one spelling
    // misses the other.
    registry.registerPage<TuoXiangGengXinLayer, TouXiangGengXinLayerCtrller>(
        kModule, TuoXiangGengXinLayer::kPageName);
    registry.registerPage<ValidIdentifyInfoPopup, ValidIdentifyInfoPopupCtrller>(
        kModule, ValidIdentifyInfoPopup::kPageName);
}

}  // namespace moduleMarvessaLobby
