#pragma once
#include <memory>
#include <string_view>

// The regional native shell around the game: the game asks its current
// activity to run named methods without arguments, and the shell answers with
// messages addressed by name to game objects.
class NativeShell {
 public:
  virtual ~NativeShell() = default;
  virtual void CallActivityMethod(std::string_view method) = 0;
  // Whether calling the method does anything here: a button for it is shown only then.
  virtual bool Offers(std::string_view /*method*/) const { return true; }

  // The shell of this run, held for the length of each call; null when there is none.
  static std::shared_ptr<NativeShell> CurrentActivity();
  static void SetCurrentActivity(std::shared_ptr<NativeShell> shell);

  // Delivers `method` to the object named `objectName` in the loaded scenes;
  // false (logged) when no object there takes messages.
  static bool SendMessage(std::string_view objectName, std::string_view method);
};

// A component that takes the shell's messages.
class ShellMessageReceiver {
 public:
  virtual ~ShellMessageReceiver() = default;
  // False when the receiver has no method of that name.
  virtual bool ReceiveShellMessage(std::string_view method) = 0;
};
