// Serves the web requests of the desktop client's main road from JSON files, on the loopback
// port of the desktop settings:
//
//   web-services [routes.json] [--port N] [--run-for seconds]
//
// routes.json: {"port": 9090, "routes": {"/official/web/get/online/param": "online_param.json"}}
// --port N listens on N instead (0: a free one); the answers then name that port wherever they
// name the table's port on 127.0.0.1. A route may instead pick its file by a field of the query,
// or of the posted form when the query lacks it:
//   "/official/pay/shop/box/list": {"query": "boxtype", "files": {"0": "shop_coins.json"}}
// a value without a file answers 404. A route whose file ends in ".png" answers the picture, as
// image/png.
// "userLists": {"/official/login2/new/gateway/user/batch": "userbatch.json"} are answered with
// the entries of the file's "list" whose "uid" the query's "uids" names ({"list": []} for none).
// "player": {"activationAward": 10000} the coins an activation code brings.
// File names are read relative to the folder of routes.json. Every other file must hold JSON; the
// answers are the files' texts as they were at start, except the routes of the player (binding,
// nickname, gender, codes, promoter's award, paid orders: see WebPlayerAnswers), which answer from
// the player as the run has changed him. The lobby-peer program serves the same routes with
// --web, sharing the player with the lobby. Runs until interrupted unless --run-for.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "PlayerState.h"
#include "StopSignals.h"
#include "WebRoutes.h"
#include "WebServices.h"

int main(int argc, char** argv) {
    std::filesystem::path table = std::filesystem::path(__FILE__).parent_path() / "routes.json";
    double runFor = 0;
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--run-for" && i + 1 < argc) {
            runFor = std::atof(argv[++i]);
        } else if (argument == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            table = argument;
        }
    }
    const auto routes = local_services::WebRoutes::read(table);
    if (!routes) {
        return 1;
    }
    local_services::stopOnSignals();
    try {
        local_services::PlayerState player;
        local_services::WebServices web(*routes, player, port >= 0 ? port : routes->port());
        const auto start = std::chrono::steady_clock::now();
        while (!local_services::stopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            web.poll();
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            if (runFor > 0 && elapsed.count() >= runFor) {
                break;
            }
        }
        std::cout << "web-services: answered " << web.requestCount() << " requests" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "web-services: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
