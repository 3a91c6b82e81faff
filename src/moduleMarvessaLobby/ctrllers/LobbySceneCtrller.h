#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class LobbyScene;

// The lobby page's controller: turns the lobby logic's events into changes of the lobby view
// (header, level, task badge) and into the popups that belong to the lobby (anti-addiction
// notice, identity answers, the errors of a running game module).
class LobbySceneCtrller : public qorFW::BaseCtrller {
  public:
    LobbySceneCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // Filled and read by the lobby table.
    qor::Value plyGuidData;

    void run() override;

    void onMsgUser(const qor::Value& event);
    void pt_lc_trumpet_not(const qor::Value& event);
    void pt_lc_get_player_level_ack(const qor::Value& event);
    void pt_lc_get_online_rank_list_mj_ack(const qor::Value& event);
    void onHeadImageData(const qor::Value& event);
    void pt_lc_send_user_data_change_not_rec(const qor::Value& event);
    void get_bind_status(const qor::Value& event);
    void pt_lc_get_relief_times_ack(const qor::Value& event);
    void pt_lc_get_zzyk_status_ack(const qor::Value& event);
    void pt_lc_get_at_achieve_list_ack(const qor::Value& event);
    void pt_lc_login_online_data_not(const qor::Value& event);
    void pt_lc_valid_identify_info_ack(const qor::Value& event);
    void on_game_error(const qor::Value& event);
    void onShowTuiSong(const qor::Value& event);
    // The automatic month-card popup, at most every second day; the popup chain goes on when it
    // shows nothing.
    void judgeAutoShowMonthCardLayer();

  private:
    std::shared_ptr<LobbyScene> lobbyView() const;
    void registerEvents();
    void startLobbyMusic();
    // Clears a pending free-coin step and asks the popup chain for its next popup.
    void continueFreeCoinStep();
};

}  // namespace moduleMarvessaLobby
