#pragma once

// Registers the templates of the reward screens: result, continue offer, daily
// quests, daily bonus, jewel reward, tutorial, the free-jewel widget and the
// result's star and crown effects.
void RegisterRewardTemplates();

// Each screen's builders, side by side with its component.
void RegisterResultTemplates();
void RegisterContinueTemplate();
void RegisterDailyTemplates();
