#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

// The build's configuration: screen design, game ids, versions, server environments with their
// lobby servers and web endpoints, search folders, tips, plugin kinds. The constants are the
// build's; the rest is set by loadConfig(), which every start runs (and runs again at the lobby
// stage, putting every value back to its build value). Host addresses, lobby servers, keys and
// customer-service numbers are settings (platform::Settings), with configSettingDefaults() as
// their defaults.
namespace app {

// Debug level: verbose log lines and dumps of web replies need 3 or more.
extern int DEBUG;
// The current server environment: 0 official, 1 test, 2 mirror, 3 review.
extern int PLUGIN_ENV;
// Salt of the key names of the hashed local records: the build's setting "PUBLIC_KEY", 17
// lower-case letters and digits, else this default. It must stay the same for the whole life of
// an installation, or the stored records are lost.
inline constexpr std::string_view kPublicKeyDefault = "placeholder0key17";
std::string PUBLIC_KEY();
// Signing key of the sold-once, double-chest and notice-list requests: the setting "OFFER_KEY",
// 12 hexadecimal characters, else this placeholder.
inline constexpr std::string_view kOfferKeyDefault = "0123456789ab";
std::string OFFER_KEY();
// Signing key of the achievement request: the setting "ACHIEVE_KEY", 19 letters and digits, else
// this placeholder.
inline constexpr std::string_view kAchieveKeyDefault = "placeholder0achieve";
std::string ACHIEVE_KEY();
// Signing key of the verification-code request: the setting "BIND_CODE_KEY", 24 lower-case
// letters and digits, else this placeholder.
inline constexpr std::string_view kBindCodeKeyDefault = "placeholder0bindcode0key";
std::string BIND_CODE_KEY();
// Signing key of the lottery exchange: the setting "LOTTERY_KEY", 23 lower-case letters and
// digits, else this placeholder.
inline constexpr std::string_view kLotteryKeyDefault = "placeholder0lottery0key";
std::string LOTTERY_KEY();
// Signing key of the safe box's get-back-password request: the setting "SAFE_PWD_KEY", 32
// lower-case hexadecimal characters shared with the web service, else this placeholder.
inline constexpr std::string_view kSafePwdKeyDefault = "00000000000000000000000000000000";
std::string SAFE_PWD_KEY();
// Signing key of the phone-binding request: the setting "BIND_PHONE_KEY", 21 lower-case letters
// and digits, else this placeholder.
inline constexpr std::string_view kBindPhoneKeyDefault = "placeholder0bind0key0";
std::string BIND_PHONE_KEY();
// Host name of the official web site named in the binding texts: the setting "OFFICIAL_SITE",
// else this placeholder.
inline constexpr std::string_view kOfficialSiteDefault = "www.example.com";
std::string OFFICIAL_SITE();
// Signing key of the voucher service (goods exchange and its lists): the setting "VOUCHER_KEY",
// 12 lower-case letters and digits, else this placeholder.
inline constexpr std::string_view kVoucherKeyDefault = "placeholder0";
std::string VOUCHER_KEY();
// The link of a task share when the share data give none: the setting "SHARE_URL", else this.
inline constexpr std::string_view kShareUrlDefault = "http://www.example.com/share";
std::string SHARE_URL();
// Signing key of the monkey event's prize exchange: the setting "MONKEY_EXCHANGE_KEY", 16
// lower-case hexadecimal digits, else this placeholder.
inline constexpr std::string_view kMonkeyExchangeKeyDefault = "0123456789abcdef";
std::string MONKEY_EXCHANGE_KEY();
// The customer-service public account of the store help text (the setting
// "SERVICE_PUBLIC_ACCOUNT").
std::string SERVICE_PUBLIC_ACCOUNT();
// Key of the face service and of the promotion requests: the setting "promotionKey", 12
// lower-case hexadecimal characters agreed with the web service, else this placeholder.
inline constexpr std::string_view kPromotionKeyDefault = "0f1e2d3c4b5a";
std::string promotionKey();
// Key of the activation-code redeem: the setting "ACTIVATION_KEY", 16 lower-case letters and
// digits agreed with the web service, else this placeholder.
inline constexpr std::string_view kActivationKeyDefault = "placeholder0key0";
std::string ACTIVATION_KEY();
// The maker's WeChat account and the QQ group of the activation help line when the lobby knows
// none: the settings "MAKER_WECHAT_ID" and "DEFAULT_QQ_GROUP".
inline constexpr std::string_view kMakerWeChatIdDefault = "qorvath_game";
std::string MAKER_WECHAT_ID();
inline constexpr std::string_view kDefaultQqGroupDefault = "100000000";
std::string DEFAULT_QQ_GROUP();
// Address of the lottery exchange (the setting "LOTTERY_URL"); empty when there is none.
std::string LOTTERY_URL();
// Where the desktop's pay substitute reports a paid order, as a payment provider tells the mall
// (the setting "DESKTOP_PAID_ORDER_URL"); empty, and nothing is reported, when it is not set.
std::string DESKTOP_PAID_ORDER_URL();
// Address of the contact request (the setting "CONTACT_URL"): the official login gateway's
// "contact/service".
std::string CONTACT_URL();
// The developer codes typed into the own signature box, by command (the setting
// "DEVELOPER_CODES"): envOfficial, envTest, envMirror, version, upgradeOfficial, upgradeTest,
// upgradeMirror, superLogOn, superLogOff. A code set empty turns its command off.
std::string developerCode(std::string_view command);
// Signing key of the activity list request: the setting "ACTIVITY_KEY", 13 lower-case letters
// and digits, else this placeholder.
inline constexpr std::string_view kActivityKeyDefault = "placeholder13";
std::string ACTIVITY_KEY();
// The hosts whose activity pages may receive the session ticket over https: the setting
// "activityPageHosts", a list of host names; empty when the setting gives none.
std::vector<std::string> ACTIVITY_PAGE_HOSTS();
// Path of this run's debug log file; empty while no log file is kept.
extern std::string superLogFile;
// Sound on; when false the sound player plays nothing.
extern bool CONFIG_USE_SOUND;

inline constexpr bool DEBUG_FPS = false;
inline constexpr bool DEBUG_MEM = false;
// Dumps of received bytes and bodies in the TCP transport.
inline constexpr bool SOCKET_DEBUG = false;
inline constexpr bool ENABLE_DUMP = false;

// Design size in points, portrait; the design width fills the screen width.
inline constexpr int CONFIG_SCREEN_WIDTH = 640;
inline constexpr int CONFIG_SCREEN_HEIGHT = 1136;
inline constexpr std::string_view CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";
inline constexpr int FIXED_WIDTH = 640;
inline constexpr int FIXED_HEIGHT = 1136;

inline constexpr int MAIN_GAME_ID = 41;
inline constexpr int MAIN_MINI_GAME_ID = 103;
inline constexpr int YAO_MINI_GAME_ID = 101;
inline constexpr int YAO_MAIN_GAME_ID = 14;
inline constexpr int BJACK_MINI_GAME_ID = 103;
inline constexpr int BJACK_MAIN_GAME_ID = 18;
inline constexpr int FOREST_MINI_GAME_ID = 108;
inline constexpr int WATERMARGIN_MINI_GAME_ID = 114;
inline constexpr int FISHING_MINI_GAME_ID = 115;
inline constexpr int WRFRUIT_MINI_GAME_ID = 111;
inline constexpr int BENZBMW_MINI_GAME_ID = 118;
inline constexpr int DZPK_GAME_ID = 54;
// The bull and three-card games' private rooms: unset in this build, so they match no game.
inline constexpr std::optional<int> DNN_GAME_ID{};
inline constexpr std::optional<int> ZJH_GAME_ID{};

// Protocol version of the ticket login and the mini-game list request.
inline constexpr std::int64_t CASINO_VERSION_DEFAULT = 1453392000;
inline constexpr std::string_view VERSION = "1.0.1.2";
inline constexpr std::string_view SHOW_VERSION = "1.0.1";
// Version code of the installed script package.
inline constexpr std::string_view SCRIPT_VERSION = "22092";

// Developer switch: mini-games run from a local configuration, without download.
inline constexpr bool MINIGAME_IN_DEVELOP = false;

// Folder under the writable folder for downloaded game packages.
inline constexpr std::string_view RESOURCE_PATH = "/game/";
inline constexpr std::string_view C_RESOURCE_PATH = "/c_res/";
// Search folders added at start, in this order.
inline constexpr std::array<std::string_view, 2> RES_LOAD_PRE_PATH = {"res/baseRes/",
                                                                      "res/pluginRes/"};

inline constexpr int ENV_OFFICIAL = 0;
inline constexpr int ENV_TEST = 1;
inline constexpr int ENV_MIRROR = 2;
inline constexpr int ENV_REVIEW = 3;

inline constexpr int SYSTEM_GUID = 1000;

// Screen orientations.
inline constexpr int ORIENTATION_PORTRAIT = 0;
inline constexpr int ORIENTATION_LANDSCAPE = 1;

// Plugin kinds: the `type` of a plugin in the host's plugin list.
inline constexpr int kPluginAds = 1;
inline constexpr int kPluginAnalytics = 2;
inline constexpr int kPluginIAP = 3;
inline constexpr int kPluginSocial = 4;
inline constexpr int kPluginSession = 5;
inline constexpr int kPluginExend = 6;
inline constexpr int kPluginPush = 7;
inline constexpr int kPluginIAPSelector = 8;
inline constexpr int kPluginPlatform = 9;
inline constexpr int kPluginIAPSms = 10;

// Developer switch: the plugin manager uses the desktop substitute of the plugin proxy.
inline constexpr bool SKIP_PLUGIN = false;
inline constexpr std::string_view LOGIN_LOADING_TIPS = "";

// Customer-service QQ number and phone number (settings).
extern std::string DEFAULT_DESK;
extern std::string DEFAULT_SERVICEPHONE;
// Prefix of relative web paths of the controller's plain GET (a setting).
extern std::string HTTP_CLIENT_URL;
// Skip the update check; also set by the distribution flag `skipupgrade`.
extern bool SKIP_UPGRADE;
// JSON text of the installed package versions.
extern std::string MAIN_INSTALLED_VERSION;

// Holds DEFAULT.URL, the endpoint table.
extern qor::Value DEFAULT;
// The endpoint table in use: what getURL() returned.
extern qor::Value URL;
// Lobby server per environment: {socketType, lobbySocketConfig {socketIp, socketPort}};
// no record for ENV_REVIEW.
extern qor::Value SOCKET_CONFIGS;
// Loading-page tips (DEFAULT, MAIN_GAME_MODULE, SUB_GAME_MODULE) and share texts (DEFAULT).
extern qor::Value LOADING_TIPS;
extern qor::Value SHARE_TIPS;
// Names of login types by code.
extern qor::Value LOGIN_TYPE;

// The defaults of the settings this module reads, as the settings file holds them.
qor::Value configSettingDefaults();

// Reads the settings of this start over configSettingDefaults() and installs them: the file a
// `--settings=FILE` argument or QOR_SETTINGS names, else the build's res/baseRes/settings.json.
void installSettings(const std::vector<std::string>& arguments);

// Puts every value of this module back to its build value: a fresh DEFAULT whose endpoint table
// holds DEFAULT_FACE alone, DEBUG 0, PLUGIN_ENV official, sound on, SKIP_UPGRADE off, the lobby
// servers and the numbers from the settings. URL is left as it is until the next getURL().
void loadConfig();

// Writes the 62 endpoints it owns, for the environment PLUGIN_ENV (1 test, 2 mirror, 0 official,
// anything else review), into DEFAULT.URL, over those of an earlier call, and returns that table;
// the caller keeps it as URL. A key the table lacks gives no address.
qor::Value getURL();

}  // namespace app
