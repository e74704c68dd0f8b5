#include "app/App.h"

int main(int argc, char** argv) {
    return App::Run({argv + 1, argv + argc});
}
