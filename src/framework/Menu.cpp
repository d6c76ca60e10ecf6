/*
 * Searches the menu tree depth first: an item is tested before its own submenu, so the first of
 * several equal names wins.
 */
#include "framework/Menu.h"

#include <utility>

namespace Framework {

const TMenuItem* FindItem(const std::vector<TMenuItem>& menus, const std::string& name) {
  for (const TMenuItem& item : menus) {
    if (item.Name == name) return &item;
    if (const TMenuItem* found = FindItem(item.Items, name)) return found;
  }
  return nullptr;
}

TMenuItem* FindItem(std::vector<TMenuItem>& menus, const std::string& name) {
  // Without as_const this call would pick this same overload and never end.
  return const_cast<TMenuItem*>(FindItem(std::as_const(menus), name));
}

}  // namespace Framework
