#pragma once
// The files the game keeps in its data folder, by name: an output a command
// is pointed at (an export, the lab's report) must never be one of them.
#include <string>
#include <vector>

std::vector<std::string> data_folder_files();
