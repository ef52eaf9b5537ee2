#pragma once

// The lobby's song list tabs.
enum class TabMenu : int { Music = 0, Like = 1, Max = 2 };
