# The sources of the libraries every build of the game shares, in one place: CMake
# (cmake/Sources.cmake) and the browser build's make (web/Makefile) both read this file.
# Each line names a list and its entries: a folder under src/ stands for every .cpp file
# beneath it, a .cpp path for that file alone. Keep to that form (NAME := entries, on one line).

# The portable core: no SDL, no file or operating-system call, no real clock.
GLINTMOSS_CORE := platform access util model base round game wheel bonus powerups profile content shell audio effects ads links assets options help stats shop
# The file store and the JSON codec (plain C++: the browser keeps its store in a file system too).
GLINTMOSS_STORE := posix/file_store.cpp posix/json_value.cpp
# Starting another program: the desktop's only.
GLINTMOSS_LAUNCHER := posix/launcher.cpp
# The in-memory device and the driver's line protocol.
GLINTMOSS_HEADLESS := headless
# The skin: it paints through the Canvas interface only.
GLINTMOSS_RENDER := render
# What every front end runs the game on: the input rules, the device assembly, the frame pump.
GLINTMOSS_RUNTIME := runtime
