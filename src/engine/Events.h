#pragma once
// Method pointers: an object plus a function acting on it, copyable and comparable, so a
// game can ask "is this pile's handler DenyHandler?". The function is either a member of
// the object's class or a free function whose first parameter is the object, so a family
// of games can keep its handlers in its own file without declaring them in the class.

#include <type_traits>

namespace Cardscmp {

template <class T>
struct TMemberClass;
template <class C, class F>
struct TMemberClass<F C::*> {
  using Type = C;
};
template <class C, class R, class... A>
struct TMemberClass<R (*)(C&, A...)> {
  using Type = C;
};
template <auto Member>
using TMemberClassOf = typename TMemberClass<decltype(Member)>::Type;

template <class Sig>
class TMethod;

template <class... Args>
class TMethod<void(Args...)> {
 public:
  TMethod() = default;

  // TMethod<...>::Of<&TMain_F::DenyHandler>(this), or Of<&KlondikeTimer>(this) for a
  // free function void KlondikeTimer(TGameRules&).
  template <auto Member>
  static TMethod Of(TMemberClassOf<Member>* object) {
    TMethod m;
    m.Target = object;
    m.Thunk = &Call<Member>;
    return m;
  }

  explicit operator bool() const { return Thunk != nullptr; }
  bool Assigned() const { return Thunk != nullptr; }
  void operator()(Args... args) const {
    if (Thunk) Thunk(Target, static_cast<Args>(args)...);
  }
  bool operator==(const TMethod&) const = default;
  // True when this is Member bound to any object.
  template <auto Member>
  bool Is() const {
    return Thunk == &Call<Member>;
  }
  void* Object() const { return Target; }

 private:
  template <auto Member>
  static void Call(void* target, Args... args) {
    auto* object = static_cast<TMemberClassOf<Member>*>(target);
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>)
      (object->*Member)(static_cast<Args>(args)...);
    else
      Member(*object, static_cast<Args>(args)...);
  }

  void* Target = nullptr;
  void (*Thunk)(void*, Args...) = nullptr;
};

// The method type a function binds to: TMethodFor<&TGame::DenyHandler> is TDeckEvent.
template <class F>
struct TSignature;
template <class C, class... A>
struct TSignature<void (C::*)(A...)> {
  using Method = TMethod<void(A...)>;
};
template <class C, class... A>
struct TSignature<void (*)(C&, A...)> {
  using Method = TMethod<void(A...)>;
};
template <auto F>
using TMethodFor = typename TSignature<decltype(F)>::Method;

class TCard;
class TDeck;

// Asked whether a card may be taken from / put on Sender; the answer comes back in
// Action, and ACard may be replaced by a lower card of the same pile (a run).
// clicked == false marks a question that must change nothing.
using TDeckEvent = TMethod<void(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked)>;
using TDeckEEvent = TMethod<void(TDeck* Sender)>;
using TDeckNEvent = TMethod<void(TDeck* Source, TDeck* Dest, TCard* ACard)>;
// The table always raises its events with Sender nil.
using TBoardEvent = TMethod<void(TDeck* Sender)>;
using TNotifyEvent = TMethod<void()>;

}  // namespace Cardscmp
