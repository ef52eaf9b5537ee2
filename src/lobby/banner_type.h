/*
 * Numbers the banner kinds by which their templates are looked up.
 */
#pragma once

enum class BannerType : int { BannerNone = -1, BannerUpdate = 0, QuestProgress = 1, Max = 2 };
