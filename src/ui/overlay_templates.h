#pragma once

// Registers the two loading overlays: "SceneLoading" (UISceneLoading, with a
// loading panel and a colour panel) and "ModalLoading" (UIModalLoading).
void RegisterOverlayTemplates();
