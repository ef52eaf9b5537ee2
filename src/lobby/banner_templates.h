#pragma once

// The banner list, the two banners and the new-song popup.
void RegisterBannerTemplates();
