#pragma once
// Where the help of a context number lives: help/<context>.html, the contents page for
// context 0, and the contents page again for a topic that has no page of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Framework {

inline constexpr const char* HelpContentsPage = "contents.html";

// The file name of a topic's page: "contents.html" for 0, else "<context>.html".
std::string HelpPageName(int context);

// The first folder holding the topic's page wins; a topic without a page anywhere (or a
// negative one) shows the contents page. Nothing when not even that exists.
std::optional<std::filesystem::path> FindHelpPage(const std::vector<std::filesystem::path>& folders, int context);

// A page a link of the help names: the file itself when it exists, else the contents page
// of the folder it points into, else the first contents page among `folders`.
std::optional<std::filesystem::path> ResolveHelpLink(const std::filesystem::path& target,
                                                     const std::vector<std::filesystem::path>& folders);

}  // namespace Framework
