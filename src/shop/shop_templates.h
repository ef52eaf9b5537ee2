#pragma once

// Registers the jewel shop popups, the package offers and the ad-free and VIP offers.
void RegisterShopTemplates();
