#pragma once
#include <set>
#include <string>
#include <vector>

// The screens, popups and panels a random run has been on, out of all the game has.
class MonkeyCoverage {
 public:
  // A screen, popup or panel the game has but no player can bring up in this edition, and why.
  struct Unreachable {
    const char* name;
    const char* reason;
  };

  // Notes what is on screen now.
  void Record();

  const std::set<std::string>& screens() const { return screens_; }
  const std::set<std::string>& popups() const { return popups_; }
  const std::set<std::string>& panels() const { return panels_; }
  static std::vector<std::string> AllScreens();
  // The popup types the game has a template for.
  static std::vector<std::string> AllPopups();
  static std::vector<std::string> AllPanels();
  // Left out of what a run is expected to reach.
  static const std::vector<Unreachable>& NotReachable();

 private:
  std::set<std::string> screens_, popups_, panels_;
};

// One line for a failure report: the scene, the popups bottom first, the panels shown.
std::string ScreenNow();
// The front layers' panels shown now (an advert card, the privacy panel, the question box...).
std::vector<std::string> PanelsShown();
