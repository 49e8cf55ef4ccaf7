#pragma once

namespace sr::scenes {

/// Registers "01_Main": the four pages, the head-up display, the navigation bar, the settings page, the busy
/// overlay, the tooltips and hints layers, and the music.
void RegisterMainScene();

}  // namespace sr::scenes
