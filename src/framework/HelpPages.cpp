/*
 * Maps help topics and links to existing page files, trying the given folders in order and falling
 * back to a contents page.
 */
#include "framework/HelpPages.h"

#include <system_error>

namespace Framework {

namespace {

// The error_code overload makes an unreadable path count as no page instead of throwing.
bool IsPage(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::filesystem::path> FirstWith(const std::vector<std::filesystem::path>& folders,
                                               const std::string& name) {
  for (const auto& folder : folders)
    if (IsPage(folder / name)) return folder / name;
  return std::nullopt;
}

}  // namespace

std::string HelpPageName(int context) {
  return context == 0 ? HelpContentsPage : std::to_string(context) + ".html";
}

std::optional<std::filesystem::path> FindHelpPage(const std::vector<std::filesystem::path>& folders, int context) {
  // A specific page in a later folder beats the contents page of an earlier one, because the topic
  // is looked up in the whole list first.
  if (context >= 0)
    if (auto page = FirstWith(folders, HelpPageName(context))) return page;
  return FirstWith(folders, HelpContentsPage);
}

std::optional<std::filesystem::path> ResolveHelpLink(const std::filesystem::path& target,
                                                     const std::vector<std::filesystem::path>& folders) {
  if (IsPage(target)) return target;
  // A bare file name has no parent folder, so it goes straight to the folder list.
  if (target.has_parent_path() && IsPage(target.parent_path() / HelpContentsPage))
    return target.parent_path() / HelpContentsPage;
  return FirstWith(folders, HelpContentsPage);
}

}  // namespace Framework
