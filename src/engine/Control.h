#pragma once
// The component model the engine lives in: light-weight controls (cards, piles, the table,
// game buttons) owned by a form that keeps them in creation order (the registry FindCard
// and FindDeck walk) and in z-order (what paints and hit-tests on top).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "platform/Platform.h"

namespace Cardscmp {

using Platform::TPoint;
using Platform::TRect;

class TForm;
class TCard;
class TDeck;
class TBoard;
class TTimer;

// Cursor ids of controls: 0 the default arrow, 5 the down arrow over an accepting pile.
inline constexpr int crDefault = 0;
inline constexpr int crDownArrow = 5;

enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool Double = false;
};

class TControl {
 public:
  explicit TControl(TForm& owner);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TForm& Owner() const { return *OwnerForm; }

  int Left() const { return Bounds.Left; }
  int Top() const { return Bounds.Top; }
  int Width() const { return Bounds.Width; }
  int Height() const { return Bounds.Height; }
  const TRect& BoundsRect() const { return Bounds; }
  void SetLeft(int v) { SetBounds(v, Bounds.Top, Bounds.Width, Bounds.Height); }
  void SetTop(int v) { SetBounds(Bounds.Left, v, Bounds.Width, Bounds.Height); }
  void SetWidth(int v) { SetBounds(Bounds.Left, Bounds.Top, v, Bounds.Height); }
  void SetHeight(int v) { SetBounds(Bounds.Left, Bounds.Top, Bounds.Width, v); }
  void SetPos(int left, int top) { SetBounds(left, top, Bounds.Width, Bounds.Height); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return IsVisible; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // Disabled controls take no input; the stuck check and the hints pass them over.
  bool Enabled = true;

  int Cursor() const { return CursorId; }
  void SetCursor(int id);

  // Moves the control to the end of the paint order (drawn last, hit first).
  void BringToFront();
  void Invalidate();

  virtual TCard* AsCard() { return nullptr; }
  virtual TDeck* AsDeck() { return nullptr; }
  virtual TBoard* AsBoard() { return nullptr; }
  const TCard* AsCard() const { return const_cast<TControl*>(this)->AsCard(); }
  const TDeck* AsDeck() const { return const_cast<TControl*>(this)->AsDeck(); }

  // Input as the form dispatches it (VCL order: MouseDown, Click, MouseUp; a double click
  // is DblClick then MouseDown with Double set, and no Click follows).
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void MouseDown(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
  virtual void MouseMove(TShiftState, int /*x*/, int /*y*/) {}
  virtual void MouseUp(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}

  // A name for the designer-style object name (menus, buttons); piles and cards leave it empty.
  std::string Name;
  // Free-form value the game may use (a game button's number); the engine never reads it.
  int Tag = 0;

 protected:
  Platform::IBoardView& View() const;

 private:
  TForm* OwnerForm;
  TRect Bounds;
  bool IsVisible = true;
  int CursorId = crDefault;
};

// A plain clickable control the games place on the table (a "Deal" button and the like).
class TButtonControl : public TControl {
 public:
  explicit TButtonControl(TForm& owner) : TControl(owner) {}
  std::string Caption;
  TNotifyEvent OnClick;
  void Click() override { OnClick(); }
};

class TForm {
 public:
  explicit TForm(Platform::TPlatform platform = {});
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const Platform::TPlatform& GetPlatform() const { return Plat; }
  Platform::IBoardView& View() const { return *Plat.View; }

  // Creates a control owned by this form, appended to the registry and the paint order.
  template <class T, class... A>
  T* Create(A&&... args) {
    auto owned = std::make_unique<T>(*this, std::forward<A>(args)...);
    T* raw = owned.get();
    Components.push_back(std::move(owned));
    CachesValid = false;
    return raw;
  }
  // Frees a control this form owns (a pile at table clearing). Unknown pointers are ignored.
  void Free(TControl* control);

  // Registry in creation order and the paint order, bottom first.
  std::vector<TControl*> ComponentList() const;
  const std::vector<TControl*>& ZOrder() const { return Paint; }
  template <class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : Components) f(*c);
  }

  // The first card / pile in creation order with this identity, or nil.
  TCard* FindCard(int cardId) const;
  TDeck* FindDeck(int deckId) const;
  std::vector<TDeck*> Decks() const { return DeckCache(); }
  std::vector<TCard*> CardList() const { return CardCache(); }

  // The topmost visible control under a point of the table (the table itself last).
  TControl* ControlAt(int x, int y) const;

  // Pointer input on the table's surface, routed to the control under the pointer; the
  // control pressed keeps the pointer until release, as a captured mouse does.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void DoubleClick(TMouseButton button, TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);

  // Dragging cards: a press that moves on becomes a drag and no click. BeginDrag picks up
  // the pile of the face-up card pressed as a click would (letting go of another pile's
  // card first) and returns the lowest card the pointer carries, with those on it: the
  // card pressed, or, where no pile would take it, the lowest card some pile would take
  // from there. Nothing when the press was on no face-up card or the pile refused.
  TCard* BeginDrag();
  // The pile under the point, other than the one picked up, that would take its card.
  TDeck* DropTarget(int x, int y) const;
  // Ends the drag: over a drop target it is the click on that pile, the same move as the
  // two clicks, without the flight (the cards are there already); anywhere else the cards
  // are let go. True when they left their pile.
  bool EndDrag(int x, int y);

  // Keyboard play: the pile next to `from` in the direction (dx, dy) (each −1, 0 or 1),
  // judged by where their top cards lie; from nothing, the first pile on the table.
  // Nothing when no pile lies that way.
  TDeck* PileToward(const TDeck* from, int dx, int dy) const;
  // Where a click on the pile lands: the middle of its top card, or of the empty pile.
  static TPoint ClickPoint(const TDeck& pile);

  // Counts every change of the table's looks and every input the form is told of: the
  // rule timer may sleep while it stands still (TTimer::SleepWhenIdle).
  std::uint64_t Activity = 0;
  // Something happened (a control changed, the player acted): a sleeping rule timer wakes.
  void Wake();

  // Unit state of the card engine, one per form: a card move is running.
  bool MoveInProgress = false;
  // Off for a table nobody sees or clicks (a solver's copy): the view is then told nothing
  // and the paint order is left as it is, which spares a search over every control for
  // each card moved.
  bool Watched = true;
  // The engine's rule timer; the table creates it and owns it.
  TTimer* RuleTimer = nullptr;
  // The custom card back (back number 100), or nil; an opaque picture of the platform.
  std::shared_ptr<const void> CustomBack;

 private:
  friend class TControl;
  void ZOrderRemove(TControl* c);
  void ZOrderAppend(TControl* c);

  // The piles and the cards among the components, in creation order: undo, redo and the
  // move queries look them up far more often than components come and go.
  const std::vector<TDeck*>& DeckCache() const;
  const std::vector<TCard*>& CardCache() const;
  void Recache() const;

  Platform::TPlatform Plat;
  std::vector<std::unique_ptr<TControl>> Components;
  mutable std::vector<TDeck*> CachedDecks;
  mutable std::vector<TCard*> CachedCards;
  mutable bool CachesValid = false;
  std::vector<TControl*> Paint;
  TControl* Captured = nullptr;
  bool CapturedClickPending = false;
  TControl* Dispatching = nullptr;  // cleared when freed while its click runs
};

}  // namespace Cardscmp
