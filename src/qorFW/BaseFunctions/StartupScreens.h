#pragma once

#include <functional>

// The screens that may come before the normal start: a distribution's start-up picture, and the
// choice between the offline game and online play.
namespace qorFW {

// With a callback and the distribution value `staticStartupPic` naming a picture under
// "thirdparty/": shows it stretched over the screen in the scene "StartupPicScene", calls the
// callback 2 s later and gives true. Otherwise, with the flag `openSingleGame`, calls the
// callback at once and gives true; else false, and the caller goes on with its own start.
bool playStaticStartupPic(const std::function<void()>& callback);

// The scene "ChooseDanjiScene" with the layout "interfaces/DaTing_Danji.ccbi": its button
// onPressSingle calls onSingle, onPressOnNet calls onOnline; the back key ends the app.
void ChooseDanji(std::function<void()> onSingle, std::function<void()> onOnline);

}  // namespace qorFW
