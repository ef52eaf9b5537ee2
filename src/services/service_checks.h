#pragma once

// The checks against outside services that the game starts itself, at the
// lobby's first show: the store's version (with the banner manager's checker)
// and the privacy consent. A check whose host is not set stays off, which is
// logged: the game runs offline by default.
void StartServiceChecks();
