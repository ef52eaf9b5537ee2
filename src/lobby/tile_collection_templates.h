#pragma once

// The tile collection popup, its grid item and the unlock effect.
void RegisterTileCollectionTemplates();
