# The Debian package of the desktop program: `cpack -G DEB` in the build directory makes
# glintmoss_VERSION_ARCH.deb with what `cmake --install` installs (the program, its manual
# page, the .desktop entry, the icon and the AppStream metainfo). The shared libraries it needs
# are found by dpkg-shlibdeps; the font it draws with is named here.
set(CPACK_PACKAGE_NAME glintmoss)
set(CPACK_PACKAGE_VENDOR Lanternfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phrase-guessing game with a prize wheel")
set(CPACK_PACKAGE_DESCRIPTION "Spin the prize wheel, call consonants that pay the wheel's value for
every time they appear in the hidden phrase, buy vowels, and solve the phrase on
a board of 3 x 12 tiles. Four rounds and a timed bonus round make a game;
winnings are banked and spent in a gift shop.")
set(CPACK_PACKAGE_CONTACT "Lanternfold <games@lanternfold.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glintmoss)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLINTMOSS_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# --speak loads speech-dispatcher's client library when asked, so it is recommended, not needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libspeechd2, speech-dispatcher")
# Only the program's own files: the tests and tools are not installed.
include(CPack)
