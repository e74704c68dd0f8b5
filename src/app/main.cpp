/*
 * Runs the app beside a warming thread, which is joined when main returns.
 */
#include "app/App.h"
#include "engine/platform/Allocator.h"

int main(int argc, char** argv) {
    const std::jthread warming = Allocator::WarmUp();
    return App::Run({argv + 1, argv + argc});
}
