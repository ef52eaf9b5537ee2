#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "charts/song_parser.h"
#include "data/mono_singleton.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

// A world with a parser with fixed lanes, counting the rounds it asks to start.
class SongParserTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  void SetUp() override {
    engine::Debug::SetQuiet(true);
    world_ = std::make_unique<engine::World>();
    parser = SongParser::Inst();
    parser->onSongReady = [this] { ++gameSceneLoads; };
    parser->SetRandomSeed(7);
  }
  void TearDown() override {
    world_.reset();
    engine::Debug::SetQuiet(false);
  }

  // Frames enough for a requested round to start.
  int GameSceneLoadsAfterFrames() {
    for (int i = 0; i < 10; ++i) world_->Frame(1.0f / 60);
    return gameSceneLoads;
  }
  bool SceneChangeRequested() const { return gameSceneLoads > 0; }

  // A song record kept as long as the test: the parser holds on to the song it takes.
  const Music& Song(int index, const std::string& file) {
    Music& music = songs_.emplace_back();
    music.index = index;
    music.musicFile = file;
    return music;
  }

  SongParser* parser = nullptr;
  int gameSceneLoads = 0;

 private:
  std::unique_ptr<engine::World> world_;
  std::deque<Music> songs_;
};
