#pragma once
// What makes the shell the capital gains module: its screen factory, its
// navigator topics, its help section ("cgt", kind 3), the redirect of the
// section-20 pages past 98 to page 2101, and the mark Back leaves when it
// returns to the program's page 2122.
namespace dulo::shell {
struct TModuleConfig;
}

namespace dulo::cgt {

const shell::TModuleConfig &CGTModuleConfig();

}  // namespace dulo::cgt
