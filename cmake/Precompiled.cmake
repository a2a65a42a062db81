# Headers nearly every test file includes, compiled once per test executable
# instead of once per file: GoogleTest's alone is most of a small test file's
# compile time, and several times more under the sanitizers.
function(velmora_test_headers target)
  if(VELMORA_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <algorithm> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional> <string>
      <utility> <vector>)
  endif()
endfunction()

# The same for the Qt parts: the Widgets headers dominate each window file.
function(velmora_qt_headers target)
  if(VELMORA_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE
      <QAction> <QApplication> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QString>
      <QStringList> <QWidget> <string> <vector>)
  endif()
endfunction()

# The Qt test executables (one test file each) share one set, made by one
# that defines no macros of its own: GCC takes a precompiled header only where
# every macro it was made with is defined alike.
function(velmora_window_test_headers target)
  if(NOT VELMORA_PRECOMPILE)
    return()
  endif()
  if(target STREQUAL velmora_presentation_tests)
    target_precompile_headers(${target} PRIVATE
      <QAction> <QApplication> <QImage> <QLabel> <QLineEdit> <QMenu> <QPushButton> <QStatusBar> <QString>
      <QTemporaryDir> <QWidget> <QtTest> <string> <vector>)
  else()
    target_precompile_headers(${target} REUSE_FROM velmora_presentation_tests)
  endif()
endfunction()
