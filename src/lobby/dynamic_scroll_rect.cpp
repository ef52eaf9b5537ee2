/*
 * Shows a long list with a small set of objects by moving lines of them from one end of a window
 * to the other. Init records the window: listStartIndex and firstListCount say which items have
 * objects, viewStartPosition and viewListSize where their lines lie. Update then calls Recycle,
 * which compares the scroll distance with that window and moves lines to the end or the front.
 * Both moves go through Refill, where the owner supplies the object for the new item and the
 * keyboard focus is parked or given back.
 */
#include "lobby/dynamic_scroll_rect.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

using engine::GameObject;
using engine::Vec2;

engine::Transform& DynamicScrollRect::Rect() {
  if (!t) t = &transform();
  return *t;
}

void DynamicScrollRect::Init(IEventDynamicScrollRect* _eventObject, std::vector<GameObject*> _listFirstObjects,
                             int maxListCount, float _itemSize, float _itemSpacing, int _eachLineCount,
                             float _itemAnotherSize, float _itemAnotherSpacing) {
  init = true;
  eventObject = _eventObject;
  listObjects = std::move(_listFirstObjects);
  listMaxCount = maxListCount;
  // Column and the line counts divide by this, so it is kept at 1 or more.
  eachLineCount = std::max(1, _eachLineCount);
  ItemSize = _itemSize + _itemSpacing;
  ItemAnotherSize = _itemAnotherSize + _itemAnotherSpacing;

  if (GameObject* area = content.Get()) {
    engine::Transform& c = area->transform();
    // Rounds up to whole lines: 10 items at 3 a line give (10 - 1) / 3 + 1 = 4.
    const float length = ItemSize * static_cast<float>((maxListCount - 1) / eachLineCount + 1);
    // Across the axis the content spans the view, as a stretched rectangle would.
    const Vec2 cross = GetReverseVector(1);
    c.size = GetVector(length) + Vec2{cross.x * Rect().size.x, cross.y * Rect().size.y};
    // Keeps the current scroll along the axis and zeroes the offset across it.
    c.localPosition = GetVector(GetDimension(c.localPosition));
  }

  float p = static_cast<float>(OneOrMinusOne()) * _itemSpacing;
  const int n = static_cast<int>(listObjects.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && Column(i) == 0) p += static_cast<float>(OneOrMinusOne()) * ItemSize;
    if (GameObject* o = listObjects[static_cast<std::size_t>(i)]) {
      o->transform().localPosition = GetVector(p + static_cast<float>(OneOrMinusOne()) * itemPivotOffset) +
                                     GetReverseVector(ItemAnotherSize * static_cast<float>(Column(i)));
    }
  }
  viewStartPosition = 0;
  viewListSize = n > 0 ? ItemSize * static_cast<float>((n - 1) / eachLineCount + 1) : 0;
  listStartIndex = 0;
  firstListCount = n;
}

void DynamicScrollRect::RemoveAllListObjects() {
  for (GameObject* o : listObjects) {
    if (o) engine::World::Current().Destroy(o);
  }
  // With the list empty both Move methods return at once, so nothing is recycled until Init
  // supplies new objects.
  listObjects.clear();
}

GameObject* DynamicScrollRect::GetFirstListItem() const {
  if (listObjects.empty() || listStartIndex >= static_cast<int>(listObjects.size())) return nullptr;
  return listObjects[static_cast<std::size_t>(listStartIndex)];
}

// Scrolling on moves the content towards +y in a vertical list and -x in a horizontal one; the
// sign turns both into a distance that grows from 0.
float DynamicScrollRect::ScrollDistance() const {
  GameObject* area = content.Get();
  return area ? GetDimension(area->transform().localPosition) * static_cast<float>(ReverseOneOrMinusOne()) : 0;
}

void DynamicScrollRect::OnEnable() {
  // Before the navigation, so that a key finds the focus parked here first.
  if (auto* events = engine::EventSystem::Current()) events->AddKeyReceiver(*this, engine::FocusNavigator::kOrder + 1);
}

void DynamicScrollRect::OnDisable() {
  if (auto* events = engine::EventSystem::Current()) events->RemoveKeyReceiver(*this);
  focusItem_ = -1;
  ScrollRect::OnDisable();
}

namespace {

// The names from `row` down to `control`, as Find takes them.
std::string PathBelow(const GameObject& row, const GameObject& control) {
  // Leaves out the row's own name, since Find starts at the row: a control "Play" inside "Panel"
  // gives "Panel/Play".
  std::string path;
  for (const GameObject* o = &control; o && o != &row; o = o->Parent()) {
    path = path.empty() ? o->name() : o->name() + "/" + path;
  }
  return path;
}

}  // namespace

GameObject* DynamicScrollRect::Refill(GameObject* leaving, int leavingIndex, int index) {
  auto* events = engine::EventSystem::Current();
  engine::FocusNavigator* navigation = events ? &events->navigation() : nullptr;
  engine::Selectable* focused = navigation ? navigation->focused() : nullptr;
  if (focused && leaving && focused->gameObject()->IsDescendantOf(leaving)) {
    focusItem_ = leavingIndex;
    focusPath_ = PathBelow(*leaving, *focused->gameObject());
    // Let go before the owner refills the object, or the focus would pass to the new item's
    // control.
    navigation->Focus(nullptr);
  } else if (focused) {
    focusItem_ = -1;  // the focus went elsewhere meanwhile
  }
  GameObject* filled = eventObject->GetReplaceObject(leaving, index);
  // Gives the focus back only if nothing else has taken it in the meantime.
  if (filled && index == focusItem_ && navigation && !navigation->focused()) {
    GameObject* control = focusPath_.empty() ? filled : filled->Find(focusPath_);
    if (auto* selectable = control ? control->GetComponent<engine::Selectable>() : nullptr) {
      navigation->Focus(selectable);
      focusItem_ = -1;
    }
  }
  return filled;
}

bool DynamicScrollRect::OnKey(const engine::InputEvent& event) {
  auto* events = engine::EventSystem::Current();
  if (focusItem_ < 0 || event.type != engine::InputEvent::Type::KeyDown || !events ||
      !engine::FocusNavigator::IsNavigationKey(event.key)) {
    return false;
  }
  if (events->navigation().focused()) {
    focusItem_ = -1;
    return false;
  }
  // The item's line brought to the nearer edge of the view, and its object filled at once.
  const float lineStart = ItemSize * static_cast<float>(focusItem_ / eachLineCount);
  const float shown = ScrollDistance();
  float target = shown;
  // With lines of 100 and a view of 400 scrolled to 300, a line at 100 gives target 100, and a
  // line at 900 gives 1000 - 400 = 600. A line already in full view leaves the target alone.
  if (lineStart < shown) target = lineStart;
  if (lineStart + ItemSize > shown + GetViewSize()) target = lineStart + ItemSize - GetViewSize();
  ScrollSteps((target - shown) / scrollSensitivity);
  Recycle();
  // The key counts as used only if Refill restored the focus; otherwise it is left to the other
  // receivers.
  if (!events->navigation().focused()) return false;
  events->navigation().ShowRing();
  return true;
}

void DynamicScrollRect::ShowWhole(const GameObject& item) {
  ScrollRect::ShowWhole(item);
  const auto of = std::find_if(listObjects.begin(), listObjects.end(),
                               [&](const GameObject* o) { return o && (o == &item || item.IsDescendantOf(o)); });
  if (!init || of == listObjects.end()) return;
  const int at = static_cast<int>(of - listObjects.begin());
  // Holding items 6 to 17 at 3 a line, an item from 15 on fills the next line and one below 9 the
  // previous. Both moves test the scroll distance after a line has moved, so one is filled even
  // where Recycle would not yet ask for it.
  if (at >= listStartIndex + firstListCount - eachLineCount && listStartIndex + firstListCount < listMaxCount) {
    MoveFirstLinesToEnd();
  } else if (at < listStartIndex + eachLineCount && listStartIndex > 0) {
    MoveLastLinesToFront();
  }
}

void DynamicScrollRect::Update() {
  ScrollRect::Update();
  Recycle();
}

void DynamicScrollRect::Recycle() {
  GameObject* area = content.Get();
  if (!init || !area || GetDimension(area->transform().size) == 0) return;
  const float d = ScrollDistance();
  // With lines of 100, a view of 400 and a window from 0 to 700, a distance of 300 reaches the
  // end: one line moves and the window becomes 100 to 800. Lines come back once the distance falls
  // to 200.
  if (d + GetViewSize() >= viewStartPosition + viewListSize) {
    MoveFirstLinesToEnd();
  } else if (d <= viewStartPosition + ItemSize) {
    MoveLastLinesToFront();
  }
}

void DynamicScrollRect::Place(GameObject* object, float alongAxis, int index) {
  // In a vertical list with a pivot offset of 50, alongAxis 300 gives y = -350; column 2 with
  // ItemAnotherSize 120 gives x = 240.
  object->transform().localPosition = GetVector((alongAxis + itemPivotOffset) * static_cast<float>(OneOrMinusOne())) +
                                      GetReverseVector(ItemAnotherSize * static_cast<float>(Column(index)));
}

void DynamicScrollRect::MoveFirstLinesToEnd() {
  if (listObjects.empty()) return;
  do {
    int j = listStartIndex + firstListCount;
    do {
      // The last line may be short. With 10 items, 3 a line and 6 objects, item 9 takes the object
      // of item 3 and the move stops here: the window starts at item 4, while viewStartPosition
      // stays at the line of items 3 to 5.
      if (j >= listMaxCount) return;
      GameObject* replaced = Refill(listObjects[static_cast<std::size_t>(listStartIndex)], listStartIndex, j);
      if (!replaced) {
        // The list ends where the owner has nothing to show; asking again would only repeat.
        engine::Debug::LogWarning("no object for list item " + std::to_string(j) + "; the list ends there");
        listMaxCount = j;
        return;
      }
      listObjects[static_cast<std::size_t>(listStartIndex)] = nullptr;
      if (j < static_cast<int>(listObjects.size())) {
        listObjects[static_cast<std::size_t>(j)] = replaced;
      } else {
        // Slots are item indexes, so the vector grows the first time an item is reached and the
        // slot is reused afterwards.
        listObjects.push_back(replaced);
      }
      replaced->SetAsLastSibling();
      Place(replaced, viewStartPosition + viewListSize, j);
      ++listStartIndex;
      ++j;
    } while (Column(j) > 0);
    viewStartPosition += ItemSize;
  } while (ScrollDistance() + GetViewSize() >= viewStartPosition + viewListSize);
}

void DynamicScrollRect::MoveLastLinesToFront() {
  if (listObjects.empty()) return;
  while (listStartIndex != 0) {
    // The line's start moves up only with its first object, so a refused request leaves it in place.
    const float lineStart = Column(listStartIndex) == 0 ? viewStartPosition - ItemSize : viewStartPosition;
    do {
      const int s = listStartIndex;
      if (s == 0) return;
      const int last = s + firstListCount - 1;
      GameObject* replaced = Refill(listObjects[static_cast<std::size_t>(last)], last, s - 1);
      if (!replaced) {
        engine::Debug::LogWarning("no object for list item " + std::to_string(s - 1));
        // Unlike at the end, a refusal leaves the list's length alone, so a later Recycle may ask
        // for the item again.
        return;
      }
      viewStartPosition = lineStart;
      listObjects[static_cast<std::size_t>(last)] = nullptr;
      listObjects[static_cast<std::size_t>(s - 1)] = replaced;
      // Going backwards, each object is put before the previous one, which keeps the sibling order
      // the same as the item order.
      replaced->SetAsFirstSibling();
      Place(replaced, viewStartPosition, s - 1);
      listStartIndex = s - 1;
    } while (Column(listStartIndex) > 0);
    if (ScrollDistance() > viewStartPosition) return;
  }
}
