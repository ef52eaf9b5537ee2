#pragma once
#include <string_view>

#include "engine/core/component.h"

// A developer test: when it starts it reads two sample push payloads and
// writes them to the log. It has no effect on the game.
class ApplePushNotificationTester : public engine::Component {
 public:
  static constexpr std::string_view kSampleAps =
      R"({"aps":{"alert":{"title":"Lumo","body":"New songs are waiting!"},"badge":1,"sound":"default"}})";
  static constexpr std::string_view kSampleExtra =
      R"({"aps":{"alert":"Daily quests are ready","badge":2},"campaign":"winter","songs":[3,7,{"id":12,"tags":["new","hot"]}],"reward":{"jewels":25,"double":false}})";

 protected:
  void Start() override;
};
