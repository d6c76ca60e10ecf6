#pragma once
// The main window's menus as data: the core decides captions, shortcuts and states; the
// window's face builds real menus from them and calls back by item name.

#include <string>
#include <vector>

namespace Framework {

struct TMenuItem {
  std::string Name;      // component name, e.g. "Deal_MI"
  std::string Caption;   // with its "&"; "-" for a separator
  std::string Shortcut;  // "F2", "Ctrl+F2", ... or empty
  bool Enabled = true;
  bool Checked = false;
  bool Checkable = false;
  bool Visible = true;
  std::vector<TMenuItem> Items;  // a submenu
};

// Finds an item by name anywhere in the tree; nil when there is none.
TMenuItem* FindItem(std::vector<TMenuItem>& menus, const std::string& name);
const TMenuItem* FindItem(const std::vector<TMenuItem>& menus, const std::string& name);

}  // namespace Framework
