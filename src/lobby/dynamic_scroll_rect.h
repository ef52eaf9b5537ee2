#pragma once
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/ui/key_receiver.h"
#include "engine/ui/scroll_rect.h"

// The owner of a recycling list: fills a leaving object for the item coming into view.
class IEventDynamicScrollRect {
 public:
  virtual ~IEventDynamicScrollRect() = default;
  // `replaceObj` leaves the window; returns the object to show for `index` (normally
  // `replaceObj`, refilled), or null when the item cannot be shown.
  virtual engine::GameObject* GetReplaceObject(engine::GameObject* replaceObj, int index) = 0;
};

// A scroll view that keeps only the objects given to Init alive and moves whole
// lines of them from one end of the window to the other as the list scrolls.
// The content keeps the full list's length, so dragging feels as for a full list.
// The keyboard's focus stays with its item, not with the object: a focused object
// that leaves for another item lets the focus go, and the item takes it back when it
// scrolls into view again, or at the next navigation key, which scrolls to it.
class DynamicScrollRect : public engine::ScrollRect, public engine::KeyReceiver {
 public:
  engine::Transform* t = nullptr;  // own rectangle, cached on first use
  int eachLineCount = 1;
  IEventDynamicScrollRect* eventObject = nullptr;
  int firstListCount = 0;
  bool init = false;
  float ItemAnotherSize = 0;
  float ItemSize = 0;
  int listMaxCount = 0;
  std::vector<engine::GameObject*> listObjects;  // by item index; null once scrolled away
  int listStartIndex = 0;
  std::vector<std::string> prefabItems;  // for the owner's use
  float viewListSize = 0;
  float viewStartPosition = 0;
  // How far along the axis an item's pivot sits from the start of its line, so that
  // items pivoted at their centre fill their lines; set before Init.
  float itemPivotOffset = 0;

  // `listFirstObjects`: the owner's filled objects for items 0..n-1, children of the content.
  void Init(IEventDynamicScrollRect* _eventObject, std::vector<engine::GameObject*> _listFirstObjects,
            int maxListCount, float _itemSize, float _itemSpacing, int _eachLineCount, float _itemAnotherSize,
            float _itemAnotherSpacing);
  void RemoveAllListObjects();
  engine::GameObject* GetFirstListItem() const;

  virtual float GetDimension(engine::Vec2 v) const = 0;
  virtual engine::Vec2 GetVector(float value) const = 0;
  virtual engine::Vec2 GetReverseVector(float value) const = 0;
  virtual int OneOrMinusOne() const = 0;
  virtual int ReverseOneOrMinusOne() const = 0;
  virtual float GetViewSize() = 0;

  bool OnKey(const engine::InputEvent& event) override;
  // Also fills the next line beyond the item at once when it is the last (or first) line filled,
  // so that the focus always has a row to go on to.
  void ShowWhole(const engine::GameObject& item) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  engine::Transform& Rect();

 private:
  float ScrollDistance() const;
  int Column(int index) const { return index % eachLineCount; }
  void MoveFirstLinesToEnd();
  void MoveLastLinesToFront();
  void Place(engine::GameObject* object, float alongAxis, int index);
  void Recycle();
  // Asks the owner to refill `leaving` for `index`, the focus kept with the item it showed.
  engine::GameObject* Refill(engine::GameObject* leaving, int leavingIndex, int index);

  int focusItem_ = -1;      // the item whose object left with the focus, or -1
  std::string focusPath_;  // the focused control below that object ("" for the object itself)
};

class DynamicScrollRectVertical final : public DynamicScrollRect {
 public:
  DynamicScrollRectVertical() { vertical = true, horizontal = false; }
  float GetDimension(engine::Vec2 v) const override { return v.y; }
  engine::Vec2 GetVector(float value) const override { return {0, value}; }
  engine::Vec2 GetReverseVector(float value) const override { return {value, 0}; }
  int OneOrMinusOne() const override { return -1; }
  int ReverseOneOrMinusOne() const override { return 1; }
  float GetViewSize() override { return Rect().size.y; }
};

class DynamicScrollRectHorizontal final : public DynamicScrollRect {
 public:
  DynamicScrollRectHorizontal() { vertical = false, horizontal = true; }
  float GetDimension(engine::Vec2 v) const override { return v.x; }
  engine::Vec2 GetVector(float value) const override { return {value, 0}; }
  engine::Vec2 GetReverseVector(float value) const override { return {0, value}; }
  int OneOrMinusOne() const override { return 1; }
  int ReverseOneOrMinusOne() const override { return -1; }
  float GetViewSize() override { return Rect().size.x; }
};
