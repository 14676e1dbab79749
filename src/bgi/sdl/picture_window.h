#pragma once

namespace bgi {

/// The picture window host: shows in an SDL window the frames that arrive
/// on the stream socket `fd` and sends back keys, clicks and the window's
/// closing (see WindowMessage). Answers Ready once SDL has reached the
/// display, or Failed with the reason. Returns the process's exit status
/// when the other end closes the socket: 0, or 1 when SDL could not start.
/// An X error or a lost X connection ends the process (Xlib's default),
/// which the other end sees as the socket closing.
int RunPictureWindow(int fd);

}  // namespace bgi
