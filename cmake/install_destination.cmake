# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Included by the install and uninstall scripts: sets `destdir` to DESTDIR
# as an absolute path without a trailing slash (empty for none), and
# `destination_records` to the folder, under `install_records`, of the
# records of every install into that DESTDIR. A relative DESTDIR is taken
# from the current directory, as the install itself takes it.
set(destdir "$ENV{DESTDIR}")
if(NOT destdir STREQUAL "")
  cmake_path(ABSOLUTE_PATH destdir NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" destdir "${destdir}")
endif()
string(MD5 destination_key "${destdir}")
set(destination_records "${install_records}/${destination_key}")
