#pragma once

namespace tamion::print {

// Loads the system's fontconfig configuration and font list as fontconfig itself would on first use, less the
// listing of every rule file it ships but does not enable (kept only for tools that describe them): some five
// hundred file system calls a batch run need not make. Font matching is the same. Call at start-up before the
// application object is made and anything uses a font; when the configuration cannot be loaded this way,
// fontconfig loads it itself later.
void loadFontconfig();

} // namespace tamion::print
