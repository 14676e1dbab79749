// The picture window host alone (tests): the window of the frames that
// arrive on standard input, keys and clicks back on standard output.
#include <unistd.h>

#include "bgi/sdl/picture_window.h"

int main() {
  return bgi::RunPictureWindow(STDIN_FILENO);
}
