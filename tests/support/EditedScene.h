#pragma once

#include <map>
#include <set>
#include <string>

/// Every field of every component of the scene opened for editing, by component, but the spawners' fields named in
/// `leftOut`: what a tool that writes only those must leave as it was.
std::map<std::string, std::string> FieldsBesideSpawners(const std::string& scene, const std::set<std::string>& leftOut);
