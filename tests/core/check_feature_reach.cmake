cmake_policy(SET CMP0057 NEW)
# A feature folder never reaches into another feature's windows: no file uses the window
# reference (frm_...) that another folder declares, and the program shell reaches the order
# board only through its host interface. Inside the board, its dialogs keep out of the frame,
# the selected order g_OrderInfo has one writer and no reader outside the board, and no host
# method takes a slot, row or column number. Run by ctest with -DROOT=<source folder>.
set(feature_folders orders/reception orders/board riders devices admin customers goods reports)

# The board still fills the lookup windows of the order window directly here; the order
# window's small interface is to take these over, and nothing may be added to the list.
set(known_reaches
    "orders/board/call_hand_over.cpp:frm_JON30"
    "orders/board/ok_dong_panel.cpp:frm_JON30"
    "orders/board/order_tabs_link.cpp:frm_JON30"
    "orders/board/store_goods_panel.cpp:frm_JON30"
    "orders/board/tfrm_jon03.cpp:frm_JON30")

set(offenders "")
set(checked 0)
foreach(owner IN LISTS feature_folders)
  file(GLOB owner_headers ${ROOT}/${owner}/*.h)
  foreach(h IN LISTS owner_headers)
    file(STRINGS ${h} decls REGEX "^extern QPointer<[A-Za-z_0-9]+> [A-Za-z_0-9]+;")
    foreach(decl IN LISTS decls)
      string(REGEX REPLACE "^extern QPointer<[A-Za-z_0-9]+> ([A-Za-z_0-9]+);.*" "\\1" name "${decl}")
      math(EXPR checked "${checked} + 1")
      set(users "")
      foreach(other IN LISTS feature_folders)
        if(NOT other STREQUAL owner)
          file(GLOB files ${ROOT}/${other}/*.h ${ROOT}/${other}/*.cpp)
          list(APPEND users ${files})
        endif()
      endforeach()
      # The program shell may open the board's companions, but never reach into the board.
      if(name STREQUAL "frm_JON03")
        file(GLOB app_files ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
        list(APPEND users ${app_files})
      endif()
      foreach(f IN LISTS users)
        file(STRINGS ${f} lines REGEX "(^|[^A-Za-z_0-9])${name}(->|\\.data\\(\\))")
        if(lines)
          file(RELATIVE_PATH rel ${ROOT} ${f})
          if(NOT "${rel}:${name}" IN_LIST known_reaches)
            list(APPEND offenders "${rel} reaches ${name} of ${owner}")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# Inside a folder of list screens no two windows include each other: a list opens its editors
# and dialogs, and they report back through the row-editor kit (core/ui/row_editor.h) or what
# their owner hands them, never by including it. A window's files are tfrm_x.h, tfrm_x.cpp and
# its parts tfrm_x_*.cpp. (The order window and its lookup windows in orders/ are one screen.)
set(list_folders riders devices admin customers goods reports)
foreach(folder IN LISTS list_folders)
  file(GLOB folder_headers ${ROOT}/${folder}/tfrm_*.h)
  set(stems "")
  foreach(h IN LISTS folder_headers)
    get_filename_component(stem ${h} NAME_WE)
    list(APPEND stems ${stem})
  endforeach()
  foreach(stem IN LISTS stems)
    file(GLOB own ${ROOT}/${folder}/${stem}.h ${ROOT}/${folder}/${stem}.cpp ${ROOT}/${folder}/${stem}_*.cpp)
    set(included_${stem} "")
    foreach(f IN LISTS own)
      file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${folder}/tfrm_[a-z_0-9]+\\.h\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE ".*\"${folder}/(tfrm_[a-z_0-9]+)\\.h\".*" "\\1" other "${line}")
        if(NOT other STREQUAL stem)
          list(APPEND included_${stem} ${other})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES included_${stem})
  endforeach()
  foreach(stem IN LISTS stems)
    foreach(other IN LISTS included_${stem})
      if(stem STRLESS other AND stem IN_LIST included_${other})
        list(APPEND offenders "${folder}/${stem} and ${folder}/${other} include each other")
      endif()
    endforeach()
  endforeach()
endforeach()

# The program shell includes of the board only its window registration; it reaches the board
# through the board's host interface in core/ui (and the history viewer through its own).
file(GLOB app_files ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
foreach(f IN LISTS app_files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"orders/board/")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "orders/board/board_windows\\.h\"")
      file(RELATIVE_PATH rel ${ROOT} ${f})
      list(APPEND offenders "${rel}: ${line}")
    endif()
  endforeach()
endforeach()

# The board's dialogs reach the board through its hosts, not through the frame. These still
# name it; nothing may be added to the list.
set(board_frame_users
    "orders/board/tfrm_jon07.cpp"
    "orders/board/tfrm_jon15.cpp"
    "orders/board/tfrm_prt.cpp")
file(GLOB board_dialogs ${ROOT}/orders/board/tfrm_*.h ${ROOT}/orders/board/tfrm_*.cpp)
foreach(f IN LISTS board_dialogs)
  if(f MATCHES "/tfrm_jon03\\.(h|cpp)$")
    continue()
  endif()
  file(RELATIVE_PATH rel ${ROOT} ${f})
  file(STRINGS ${f} lines REGEX "(^|[^A-Za-z_0-9])(frm_JON03|Tfrm_JON03|tfrm_jon03\\.h)([^A-Za-z_0-9]|$)")
  if(lines AND NOT rel IN_LIST board_frame_users)
    list(APPEND offenders "${rel} reaches the board's frame")
  endif()
endforeach()

# The selected order: only the board's selection writes g_OrderInfo, and only the board names it.
set(product_folders app core orders/reception riders devices admin customers goods reports padlib utilbox platform)
foreach(folder IN LISTS product_folders)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "(^|[^A-Za-z_0-9])g_OrderInfo([^A-Za-z_0-9]|$)")
    if(lines)
      file(RELATIVE_PATH rel ${ROOT} ${f})
      list(APPEND offenders "${rel} reads the board's selected order g_OrderInfo")
    endif()
  endforeach()
endforeach()
file(GLOB board_files ${ROOT}/orders/board/*.h ${ROOT}/orders/board/*.cpp)
foreach(f IN LISTS board_files)
  if(f MATCHES "/board_selection\\.cpp$")
    continue()
  endif()
  file(STRINGS ${f} writes REGEX "g_OrderInfo(\\.[A-Za-z_0-9]+)*[ \t]*([-+*/|&]?=[^=]|\\.(clear|append|fill|insert|remove|resize)\\()")
  file(STRINGS ${f} handles REGEX "(^|[^t][ \t]|^[ \t]*)TORDERINFO[ \t]*&[ \t]*[A-Za-z_0-9]+[ \t]*=[ \t]*g_OrderInfo")
  if(writes OR handles)
    file(RELATIVE_PATH rel ${ROOT} ${f})
    list(APPEND offenders "${rel} writes g_OrderInfo outside the board's selection")
  endif()
endforeach()

# No host method takes a slot, row or column number: what belongs to one order window holds it.
file(GLOB host_headers ${ROOT}/core/session/hosts.h ${ROOT}/core/ui/*host*.h)
foreach(h IN LISTS host_headers)
  file(STRINGS ${h} methods REGEX "virtual[^;]*\\([^)]*int[ \t]+[a-z]*(slot|Slot|row|Row|column|Column|col|first|last|field|Field|index|Index)[ \t]*[,)=]")
  foreach(m IN LISTS methods)
    # A height is no number of a row.
    if(m MATCHES "int[ \t]+row(Height|height)")
      continue()
    endif()
    file(RELATIVE_PATH rel ${ROOT} ${h})
    string(REPLACE ";" "" m "${m}")
    string(STRIP "${m}" m)
    list(APPEND offenders "${rel}: a host method with an index: ${m}")
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "reaches into another feature's windows:\n${text}")
endif()
message(STATUS "${checked} window references stay in their own feature folders")
