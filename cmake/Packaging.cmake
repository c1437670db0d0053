# How Brindle reaches a machine: the setup package (the installer, the
# extraction module and "Install.z") and, on Debian, "cmake --install" and the
# .deb that CPack makes from the same rules. Both carry the whole shipped
# Storage the program reads: the seed archives, the sounds, the page marks, the
# card kinds' sizes, the help site and the tutorial.

set(BRINDLE_INSTALL_SUBDIR "opt/Quillon/Brindle")
set(BRINDLE_INSTALL_DIR "/${BRINDLE_INSTALL_SUBDIR}")

set(shipped_storage ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Storage)
# The folders of the shipped Storage, copied whole; the card kinds are named
# file by file.
set(shipped_storage_folders Sounds PageMarks Help.site Tutorial)
get_property(shipped_kind_files GLOBAL PROPERTY BRINDLE_KIND_FILES)
# Help pictures the program renders on the user's machine; a build whose
# program was run may hold some.
set(help_picture_caches "b*rp.jpg" "i*rp.jpg" "b*vp.jpg" "page_thumb*.jpg" "page_wp_rp.jpg" "site_thumb*.jpg")
set(help_site_stamp ${CMAKE_BINARY_DIR}/resources/generators/help/help_site.stamp)

# --- The setup package ------------------------------------------------------
# The launcher "setup", the installer beside it, the extraction module and
# "Install.z". "Install.z" holds the card program, the uninstaller, the icon (Info/) and the
# Storage folder with both regional template archives; the installer picks one
# of them as "Templates.rar" and clears the help pictures' caches.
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
set(folder_commands)
foreach(folder IN LISTS shipped_storage_folders)
  list(APPEND folder_commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${shipped_storage}/${folder}
                              ${install_stage}/Storage/${folder})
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
  ${folder_commands}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${install_stage}/Storage/Kinds
  COMMAND ${CMAKE_COMMAND} -E copy ${shipped_kind_files} ${install_stage}/Storage/Kinds/
  COMMAND brindle_package_generator icon ${install_stage}/Info/brindle.png
  COMMAND brindle_package_generator pack ${install_stage} ${BRINDLE_SETUP_PACKAGE_DIR}/Install.z
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${install_stage}
  DEPENDS br uninstall brindle_package_generator ${seed_files} ${shipped_storage}/Sounds/sounds_list.txt
          ${shipped_kind_files} ${help_site_stamp}
  COMMENT "Packing the installer's archive"
  VERBATIM)
# The installer goes in under the launcher's care (apps/setup): "setup" is the
# launcher, which starts the installer once the libraries it needs are there.
get_property(setup_wizard_name GLOBAL PROPERTY BRINDLE_SETUP_WIZARD_NAME)
get_property(setup_launcher GLOBAL PROPERTY BRINDLE_SETUP_LAUNCHER)
set(strip_package)
if(CMAKE_STRIP)
  set(strip_package COMMAND ${CMAKE_STRIP} --strip-unneeded ${BRINDLE_SETUP_PACKAGE_DIR}/${setup_wizard_name}
                            ${BRINDLE_SETUP_PACKAGE_DIR}/$<TARGET_FILE_NAME:brindle_unrar>)
endif()
add_custom_target(brindle_setup_package ALL
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:setup_program> ${BRINDLE_SETUP_PACKAGE_DIR}/${setup_wizard_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${setup_launcher} $<TARGET_FILE:brindle_unrar> ${BRINDLE_SETUP_PACKAGE_DIR}/
  ${strip_package}
  DEPENDS ${BRINDLE_SETUP_PACKAGE_DIR}/Install.z
  COMMENT "Putting the setup package together in ${BRINDLE_SETUP_PACKAGE_DIR}"
  VERBATIM)
add_dependencies(brindle_setup_package setup_program brindle_unrar brindle_seed brindle_sounds brindle_pagemarks
                 brindle_kinds brindle_help_site)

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
# The seed archives for the storage, with both regional template archives: the
# program seeds the templates of each user's measure unit.
install(FILES ${seed_files} DESTINATION ${BRINDLE_INSTALL_SUBDIR}/Storage)
set(cache_patterns)
foreach(pattern IN LISTS help_picture_caches)
  list(APPEND cache_patterns PATTERN "${pattern}" EXCLUDE)
endforeach()
foreach(folder IN LISTS shipped_storage_folders)
  install(DIRECTORY ${shipped_storage}/${folder} DESTINATION ${BRINDLE_INSTALL_SUBDIR}/Storage ${cache_patterns})
endforeach()
install(FILES ${shipped_kind_files} DESTINATION ${BRINDLE_INSTALL_SUBDIR}/Storage/Kinds)
install(FILES ${CMAKE_BINARY_DIR}/package/brindle.desktop DESTINATION usr/share/applications)
# The command on the PATH, as Debian programs have it, and its manual page.
file(CREATE_LINK ${BRINDLE_INSTALL_DIR}/br ${CMAKE_BINARY_DIR}/package/brindle SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/package/brindle DESTINATION usr/bin)
set(brindle_manual ${CMAKE_BINARY_DIR}/package/brindle.1.gz)
add_custom_command(
  OUTPUT ${brindle_manual}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/resources/desktop/brindle.1 > ${brindle_manual}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/desktop/brindle.1
  COMMENT "Packing the manual page")
add_custom_target(brindle_manual ALL DEPENDS ${brindle_manual})
install(FILES ${brindle_manual} DESTINATION usr/share/man/man1)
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
