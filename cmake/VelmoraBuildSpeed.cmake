# Build speed: ccache when installed, and Qt's headers precompiled once for the
# logic libraries and once for the windows, tests and tools.

find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMORA_CCACHE})
endif()

option(VELMORA_PCH "Precompile the Qt headers" ON)
if(VELMORA_PCH)
    # A precompiled header the compiler cannot use is reported, not silently parsed again.
    add_compile_options(-Winvalid-pch)
endif()

# The headers nearly every file of a layer includes. No QtTest header: its
# content depends on which Qt modules a target links.
set(VELMORA_PCH_CORE
    <QtCore/QDate> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash>
    <QtCore/QList> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtSql/QSqlError> <QtSql/QSqlQuery> <QtSql/QSqlRecord>
    <QtGui/QFont> <QtGui/QFontMetricsF> <QtGui/QImage> <QtGui/QPainter>)
set(VELMORA_PCH_WIDGETS ${VELMORA_PCH_CORE}
    <QtWidgets/QApplication> <QtWidgets/QBoxLayout> <QtWidgets/QComboBox>
    <QtWidgets/QFormLayout> <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QTableWidget> <QtWidgets/QWidget>)

# One target per header set holds the precompiled header; the others reuse it.
# The holders link Qt6::Core alone: GCC refuses a precompiled header made with a
# macro (QT_GUI_LIB, QT_WIDGETS_LIB, ...) that the using target does not define,
# and every target defines QT_CORE_LIB.
function(velmora_pch_donor name)
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    file(WRITE ${source} "// holds the precompiled Qt headers\n")
    add_library(${name} STATIC ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

function(velmora_precompile_all)
    if(NOT VELMORA_PCH)
        return()
    endif()
    velmora_pch_donor(velmora_pch_core Qt6::Core)
    target_precompile_headers(velmora_pch_core PRIVATE ${VELMORA_PCH_CORE})
    velmora_pch_donor(velmora_pch_widgets Qt6::Core)
    target_precompile_headers(velmora_pch_widgets PRIVATE ${VELMORA_PCH_WIDGETS})
    # Only the folders this configuration added (tests and bench may be off).
    get_property(pending DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    while(pending)
        list(POP_FRONT pending dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(NOT (type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE"))
                continue()
            endif()
            # Widget headers only where widgets are linked: a test without them
            # would otherwise miss QApplication's type information at link time.
            get_target_property(links ${target} LINK_LIBRARIES)
            set(donor velmora_pch_core)
            if(links MATCHES "Qt6::Widgets|_ui(;|$)|widget_test_support")
                set(donor velmora_pch_widgets)
            endif()
            target_precompile_headers(${target} REUSE_FROM ${donor})
        endforeach()
    endwhile()
endfunction()
