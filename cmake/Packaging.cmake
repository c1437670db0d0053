# How Brindle reaches a machine: the setup package (the installer, the
# extraction module and "Install.z") and, on Debian, "cmake --install" and the
# .deb that CPack makes from the same rules.
#
# The help site is not part of either yet.

set(BRINDLE_INSTALL_SUBDIR "opt/Quillon/Brindle")
set(BRINDLE_INSTALL_DIR "/${BRINDLE_INSTALL_SUBDIR}")

# --- The setup package ------------------------------------------------------
# "Install.z" holds the card program, the uninstaller, the icon (Info/) and the
# Storage folder with both regional template archives; the installer picks one
# of them as "Templates.rar".
set(shipped_storage ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Storage)
set(install_stage ${CMAKE_BINARY_DIR}/setup-stage)
set(BRINDLE_SETUP_PACKAGE_DIR ${CMAKE_BINARY_DIR}/setup-package)
set(seed_names "My Works" "Templates EU" "Templates US" "Backgrounds" "Pictures" "Forms"
               "My MakeUps" "RecycleBin" "New" "Address Book")
set(stage_commands)
set(seed_files)
foreach(name IN LISTS seed_names)
  list(APPEND seed_files "${shipped_storage}/${name}.rar")
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy "${shipped_storage}/${name}.rar" "${install_stage}/Storage/")
endforeach()
# The programs ship without their debugging data.
set(strip_command)
if(CMAKE_STRIP)
  set(strip_command COMMAND ${CMAKE_STRIP} --strip-unneeded ${install_stage}/br ${install_stage}/uninstall)
endif()
add_custom_command(
  OUTPUT ${BRINDLE_SETUP_PACKAGE_DIR}/Install.z
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${install_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${install_stage}/Storage ${install_stage}/Info
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:br> $<TARGET_FILE:uninstall> ${install_stage}/
  ${strip_command}
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${shipped_storage}/Sounds ${install_stage}/Storage/Sounds
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${shipped_storage}/PageMarks ${install_stage}/Storage/PageMarks
  COMMAND brindle_package_generator icon ${install_stage}/Info/brindle.png
  COMMAND brindle_package_generator pack ${install_stage} ${BRINDLE_SETUP_PACKAGE_DIR}/Install.z
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${install_stage}
  DEPENDS br uninstall brindle_package_generator ${seed_files} ${shipped_storage}/Sounds/sounds_list.txt
  COMMENT "Packing the installer's archive"
  VERBATIM)
set(strip_package)
if(CMAKE_STRIP)
  set(strip_package COMMAND ${CMAKE_STRIP} --strip-unneeded ${BRINDLE_SETUP_PACKAGE_DIR}/setup
                            ${BRINDLE_SETUP_PACKAGE_DIR}/$<TARGET_FILE_NAME:brindle_unrar>)
endif()
add_custom_target(brindle_setup_package ALL
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:setup_program> $<TARGET_FILE:brindle_unrar> ${BRINDLE_SETUP_PACKAGE_DIR}/
  ${strip_package}
  DEPENDS ${BRINDLE_SETUP_PACKAGE_DIR}/Install.z
  COMMENT "Putting the setup package together in ${BRINDLE_SETUP_PACKAGE_DIR}"
  VERBATIM)
add_dependencies(brindle_setup_package setup_program brindle_unrar brindle_seed brindle_sounds brindle_pagemarks)

# --- cmake --install and the .deb -----------------------------------------------
# The package installs below "/" (the card program under /opt/Quillon/Brindle,
# its menu entry and icon under /usr/share), unless told another prefix.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Install prefix" FORCE)
endif()

set(brindle_icon ${CMAKE_BINARY_DIR}/package/brindle.png)
add_custom_command(
  OUTPUT ${brindle_icon}
  COMMAND brindle_package_generator icon ${brindle_icon}
  DEPENDS brindle_package_generator
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(brindle_icon ALL DEPENDS ${brindle_icon})
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/brindle.desktop.in ${CMAKE_BINARY_DIR}/package/brindle.desktop @ONLY)

install(TARGETS br brindle_unrar
  RUNTIME DESTINATION ${BRINDLE_INSTALL_SUBDIR}
  LIBRARY DESTINATION ${BRINDLE_INSTALL_SUBDIR})
# The seed archives for the storage, with "Templates.rar" of the build's style;
# the regional archives are the installer's alone.
install(DIRECTORY ${shipped_storage}/ DESTINATION ${BRINDLE_INSTALL_SUBDIR}/Storage
  PATTERN "Templates EU.rar" EXCLUDE
  PATTERN "Templates US.rar" EXCLUDE
  PATTERN "Help.site" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/package/brindle.desktop DESTINATION usr/share/applications)
install(FILES ${brindle_icon} DESTINATION usr/share/icons/hicolor/64x64/apps)

set(CPACK_PACKAGE_NAME "brindle")
set(CPACK_PACKAGE_VENDOR "Quillon Corp., Ferrowen Corp.")
set(CPACK_PACKAGE_CONTACT "${BRINDLE_SUPPORT_MAIL}")
set(CPACK_PACKAGE_VERSION "${BRINDLE_DISPLAY_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer of business cards, passes and badges")
set(CPACK_PACKAGE_DESCRIPTION "Brindle designs business cards, passes and badges, lays them out on plain or pre-cut paper and prints them with crop marks or exports them as pictures for a print shop.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BRINDLE_MAKER_SITE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# What the libraries do not name: the fonts text is measured with, and the
# sound back end of Qt Multimedia.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, gstreamer1.0-plugins-base")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
