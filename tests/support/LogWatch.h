#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// What the running test has logged. An error that the test does not take fails it.
namespace LogWatch {

/// Removes the errors that contain `text` and says how many there were.
int TakeErrors(std::string_view text = {});
int TakeWarnings(std::string_view text = {});
/// Every line of every level so far, taken or not.
std::vector<std::string> Lines();

/// The lines logged since the last call, or the first since the cursor was made.
class Cursor {
public:
    std::vector<std::string> NewLines();

private:
    std::size_t seen = Lines().size();
};

/// Also resets the Globals after each test. Called once, before the tests run.
void Install();

} // namespace LogWatch
