# What keeps a cold build cheap as the tree grows (figures in docs/performance.md, "Build cost").
#
# - Unity (jumbo) builds: each library and test program compiles its sources in batches of at most
#   TAVRO_UNITY_BATCH_SIZE files, so the shared headers (standard library, script layer, test framework) are parsed
#   and their templates instantiated once per batch instead of once per file. A batch holds files of one folder
#   only, chosen by a hash of the file name (_tavro_unity_groups below), so adding, removing or editing a file
#   recompiles its own batch and no other. A file that cannot share a unit is listed in TAVRO_UNITY_SKIP below; a
#   cold build at another batch size shows new collisions (give the names a namespace of their own, or list the
#   file).
#   The game's libraries (but the UI kit, below) and test programs (targets game_*) take batches of
#   TAVRO_GAME_UNITY_BATCH_SIZE (32): their units are mostly the script layer's and the game frame's headers and the
#   inline code and coroutine frames they instantiate, which every batch compiles again, so twice the files a batch
#   took an eighth off their compile CPU (about 100 CPU s of a cold build on two cores); the engine's units gained
#   little from it and keep the smaller batches, which rebuild faster after an edit; so does the UI kit
#   (_tavro_unity_groups).
# - Precompiled headers: the standard library, precompiled once (tavro_pch_std) and reused by every library and
#   program, plus the test framework and the script layer for the test programs (one header built once by
#   tavro_test_support and reused by every test program).
# - The test programs' own sources (tests/) compile without optimisation (TAVRO_OPTIMIZE_TESTS=OFF): optimising them
#   cost half the compile CPU of the whole tree for code that runs once. The engine they test keeps the build type's
#   optimisation. The same holds for the fixtures several test programs share (object libraries marked with the
#   target property TAVRO_TEST_CODE, tests/CMakeLists.txt), each compiled once.
# - TAVRO_DEBUG_INFO=line (the default, as in CI) emits line tables only: stack traces keep file and line, and a
#   test build stays a few GB instead of about 20. A developer who debugs opts into full information with
#   -DTAVRO_DEBUG_INFO=full.
# - mold, else lld, when the compiler can use it; otherwise the system linker.
# - GCC collects its garbage only once its heap has reached TAVRO_COMPILER_HEAP_MB (its own default is 128 MB): the
#   large unity batches spent 5 to 18% of their compile in collections and page faults. A batch then holds up to
#   about 2 GB instead of 1.4; the object code is the same.
#
# Each can be turned off (-DTAVRO_UNITY_BUILD=OFF, -DTAVRO_PRECOMPILED_HEADERS=OFF, -DTAVRO_LINKER=default), which is
# also the way to check that every file still compiles on its own.

option(TAVRO_UNITY_BUILD "Compile the sources of each target in batches (unity build)" ON)
set(TAVRO_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
set(TAVRO_GAME_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch of the game's libraries and test programs")
if(TAVRO_UNITY_BATCH_SIZE STREQUAL "8")
    # The earlier default, kept by existing build folders: move it on, so they group files as CI does and meet the
    # same name collisions.
    set(TAVRO_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch" FORCE)
endif()
option(TAVRO_PRECOMPILED_HEADERS "Precompile the heavy shared headers" ON)
option(TAVRO_OPTIMIZE_TESTS "Compile the test programs' own sources with the build type's optimisation" OFF)
set(TAVRO_DEBUG_INFO "line" CACHE STRING "Debug information: full (-g), line (-g1, line tables only) or none")
set_property(CACHE TAVRO_DEBUG_INFO PROPERTY STRINGS full line none)
set(TAVRO_COMPILER_HEAP_MB 1024 CACHE STRING "GCC's heap before its first garbage collection, in MB (0: GCC's default)")
set(TAVRO_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
set_property(CACHE TAVRO_LINKER PROPERTY STRINGS auto mold lld default)

if(TAVRO_UNITY_BUILD)
    # Initialises the UNITY_BUILD property of every target created after this point.
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TAVRO_UNITY_BATCH_SIZE})
    # GCC warns about a class whose base lives in an anonymous namespace when the class is not in the main file, a
    # check meant for headers; in a unity build every source is an included file (each test fixture would warn).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
endif()

# ccache and precompiled headers: without these sloppiness settings ccache declines every file that uses the
# precompiled header and the compiler runs uncached. Paths inside the checkout are hashed relative to it (and the
# build folder's own path not at all), so another checkout of the same sources can use the same entries (a second
# fresh clone built with a third of the first one's compile time).
if(CCACHE_PROGRAM AND TAVRO_PRECOMPILED_HEADERS)
    set(_ccache_launcher ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" "CCACHE_NOHASHDIR=1" ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${_ccache_launcher})
endif()

if(TAVRO_DEBUG_INFO STREQUAL "line" OR TAVRO_DEBUG_INFO STREQUAL "none")
    if(TAVRO_DEBUG_INFO STREQUAL "line")
        set(_g "-g1")
    else()
        set(_g "-g0")
    endif()
    foreach(_lang C CXX)
        foreach(_config DEBUG RELWITHDEBINFO)
            string(REGEX REPLACE "(^| )-g( |$)" "\\1${_g}\\2" CMAKE_${_lang}_FLAGS_${_config}
                   "${CMAKE_${_lang}_FLAGS_${_config}}")
        endforeach()
    endforeach()
elseif(NOT TAVRO_DEBUG_INFO STREQUAL "full")
    message(FATAL_ERROR "TAVRO_DEBUG_INFO must be full, line or none, not '${TAVRO_DEBUG_INFO}'")
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TAVRO_COMPILER_HEAP_MB STREQUAL "0")
    if(NOT TAVRO_COMPILER_HEAP_MB MATCHES "^[0-9]+$")
        message(FATAL_ERROR "TAVRO_COMPILER_HEAP_MB must be a number of MB, not '${TAVRO_COMPILER_HEAP_MB}'")
    endif()
    math(EXPR _heap_kb "${TAVRO_COMPILER_HEAP_MB} * 1024")
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:--param=ggc-min-expand=100;--param=ggc-min-heapsize=${_heap_kb}>")
endif()

include(CheckLinkerFlag)
set(TAVRO_LINKER_USED "default")
if(TAVRO_LINKER STREQUAL "auto")
    set(_candidates mold lld)
elseif(TAVRO_LINKER STREQUAL "default")
    set(_candidates)
else()
    set(_candidates ${TAVRO_LINKER})
endif()
foreach(_ld ${_candidates})
    string(MAKE_C_IDENTIFIER "TAVRO_HAVE_LD_${_ld}" _var)
    check_linker_flag(CXX "-fuse-ld=${_ld}" ${_var})
    if(${_var})
        add_link_options(-fuse-ld=${_ld})
        set(TAVRO_LINKER_USED ${_ld})
        break()
    elseif(NOT TAVRO_LINKER STREQUAL "auto")
        message(FATAL_ERROR "TAVRO_LINKER=${TAVRO_LINKER}: the compiler cannot link with it")
    endif()
endforeach()
message(STATUS "Tavro build: unity ${TAVRO_UNITY_BUILD} (batch ${TAVRO_UNITY_BATCH_SIZE}, the game's "
               "${TAVRO_GAME_UNITY_BATCH_SIZE}), precompiled headers "
               "${TAVRO_PRECOMPILED_HEADERS}, debug info ${TAVRO_DEBUG_INFO}, linker ${TAVRO_LINKER_USED}, "
               "optimised tests ${TAVRO_OPTIMIZE_TESTS}, compiler heap ${TAVRO_COMPILER_HEAP_MB} MB")

# Standard headers nearly every file of the engine includes (<cmath>, <limits>, <optional> and <set> were parsed
# again in most batches before they joined).
set(TAVRO_PCH_STD
    <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits> <map>
    <memory> <mutex> <optional> <set> <string> <string_view> <tuple> <type_traits> <unordered_map> <utility> <vector>)

# The test programs share one precompiled header, built by tavro_test_support: the test framework, the standard
# headers and the script layer's registration header that most script tests include.
set(TAVRO_PCH_TESTS <gtest/gtest.h> ${TAVRO_PCH_STD} "${CMAKE_SOURCE_DIR}/platform/runtime/ScriptClassBuilder.h")

# Files that cannot share a unity batch, as paths relative to the source root: each defines a file-local name that
# another file of its target defines too (one file of each such group may stay in the batches). A collision is
# usually a compile error, but not always: a type alias meeting a function of the same name turns a declaration into
# an expression statement, so keep this list complete when adding file-local helpers with common names.
set(TAVRO_UNITY_SKIP
    # Light.h and the device types each declare a LightType; the mesh sources see the device types.
    engine/render/GraphicsSettings.cpp
    engine/render/Light.cpp
    # engine_core
    engine/core/threads/Semaphore.cpp                   # Native()
    engine/core/object/hooks/LevelIntegrationHooks.cpp        # gHooks
    engine/core/object/hooks/ScriptCallHooks.cpp              # gHooks
    engine/core/object/hooks/ScriptLivenessHooks.cpp          # gHooks
    engine/core/object/messages/MessageHandler.cpp               # kComponentClassID, CStringLess
    engine/core/object/hooks/ScriptingWrapper.cpp             # kScriptBehaviourClassID (also in ScriptComponentHooks.h)
    engine/core/utility/CommonStrings.cpp               # gRegistered
    engine/core/math/AnimationCurve.cpp                 # kInfinity
    engine/core/gfx/GraphicsSettingsHooks.cpp           # s_Hooks
    # engine_player
    engine/player/ResourceManager.cpp                   # EntryLess
    engine/player/PreloadLevelOperation.cpp             # kLightmapSettingsClassID
    # engine_script
    engine/script/ScriptRuntimeManager.cpp              # kScriptBehaviourClassID
    engine/script/api/Quaternion.cpp                    # s_Inverse, s_Slerp
    # Script bindings: each has its own file-local `Wrapper`, `Self` and accessors of the same names.
    engine/script/bindings/AsyncOperationBindings.cpp engine/script/bindings/ComponentBindings.cpp
    engine/script/bindings/GameObjectBindings.cpp engine/script/bindings/LightBindings.cpp
    engine/script/bindings/ObjectBindings.cpp engine/script/bindings/ResourcesBindings.cpp
    engine/script/bindings/ScriptBehaviourBindings.cpp engine/script/bindings/TransformBindings.cpp
    engine/script/bindings/WWWBindings.cpp
    # tavro_shell
    Classes/UI/Keyboard/KeyboardDelegate.cpp            # s_Instance
    # game_uikit: the tools' headers (immediate-mode GUI, script invocation) see the engine's own Texture and Object,
    # which the kit's files bring in beside the script API's through their using-directives.
    game/uikit/LoomTools.cpp game/uikit/UIPanel.cpp
    game/uikit/LoomDebug.cpp
    # The same for the kit's files that include LoomTools.h (it includes the engine's script-invocation headers), and
    # the files whose using-directive would bring the script API's names into the rest of their batch.
    game/uikit/UICamera.cpp game/uikit/LoomUtilScalableUIRoot.cpp game/uikit/UIOrthoCamera.cpp game/uikit/UIRoot.cpp
    game/uikit/UIViewport.cpp game/uikit/UIStretch.cpp
    # tests
    tests/engine/core/memory/TavroDefaultAllocatorTest.cpp   # DefaultAllocator (a function in StackAllocatorTest)
    tests/engine/core/object/BehaviourTest.cpp               # Log
    tests/engine/core/object/ComponentRequirementTest.cpp    # List (the engine has a List template)
    tests/engine/core/object/DelayedDestructionTest.cpp      # Names
    tests/engine/core/object/ObjectDestructionTest.cpp       # Names
    tests/engine/core/math/Vector3Test.cpp                   # kH
    tests/engine/core/math/AnimationCurveTest.cpp            # kInf, kNaN
    tests/engine/serialize/BlobWriteTest.cpp                 # Bytes
    tests/engine/player/TimeManagerTest.cpp                  # FakeClock, gNow
    tests/engine/player/PlayerTest.cpp                       # AddTestComponent of TestComponents.h and LevelTestClasses.h
    tests/game/menu/widgets/MainMenuGUITest.cpp              # the engine's GameObject after the widget tests' using
    tests/game/gui3d/old/RiderViewerContentTest.cpp          # the bundle loader's GameObject beside the batch's TavroEngine::GameObject
)

# Targets compiled file by file (still with the precompiled header); none today. The script tests bring script API
# names into scope (`using TavroEngine::Object;`), which would make the engine's global names of the same spelling
# ambiguous in every later file of a batch: each of their files keeps everything in a namespace of its own instead.
set(TAVRO_UNITY_OFF_TARGETS)

# Unity batches that stay put as files come and go. Batches of consecutive files (CMake's default) shift whenever a
# file is added: every later batch of the target gets new contents and recompiles. Here each folder's sources are
# split by the bits of a hash of their file name: a folder of at most TAVRO_UNITY_BATCH_SIZE sources is one batch;
# a larger one is split in two by the hash's first bit, a half still too large by the second bit, and so on. A
# batch is therefore fixed by the files whose hash starts with its bit string, whatever else the target holds: a new
# file lands in the one batch its hash names (which, when it overflows, splits into two from its own files), and no
# other batch's contents or name changes. Batches average about two thirds of the limit in large folders.
set(_tavro_hex_bits 0000 0001 0010 0011 0100 0101 0110 0111 1000 1001 1010 1011 1100 1101 1110 1111)

function(_tavro_unity_groups target)
    set(_batch ${TAVRO_UNITY_BATCH_SIZE})
    # The UI kit keeps the smaller batches: its panel rebuild is measured against a plain loop (UIPanelBench), and in
    # the larger ones GCC placed and inlined its code so that the ratio rose from 3.90x to 4.06x (target 4x).
    if(target MATCHES "^game_" AND NOT target STREQUAL "game_uikit")
        set(_batch ${TAVRO_GAME_UNITY_BATCH_SIZE})
    endif()
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_target_dir ${target} SOURCE_DIR)
    set(_dirs)
    foreach(_src ${_sources})
        if(_src MATCHES "\\$<" OR NOT _src MATCHES "\\.(cpp|cc|cxx|c)$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_target_dir} NORMALIZE OUTPUT_VARIABLE _abs)
        get_source_file_property(_skip ${_abs} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(_skip)
            continue()
        endif()
        cmake_path(GET _abs PARENT_PATH _dir)
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${_dir} NORMALIZE _in_tree)
        if(_in_tree)
            file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
        else()
            file(RELATIVE_PATH _rel ${CMAKE_BINARY_DIR} ${_dir})
            set(_rel "generated/${_rel}")
        endif()
        string(MAKE_C_IDENTIFIER "${_rel}" _key)
        if(NOT DEFINED _files_${_key})
            list(APPEND _dirs ${_key})
        endif()
        # The first 32 bits of the name's hash, as a string of 0 and 1.
        cmake_path(GET _abs FILENAME _name)
        string(SHA1 _hash "${_name}")
        set(_bits "")
        foreach(_i RANGE 0 7)
            string(SUBSTRING ${_hash} ${_i} 1 _digit)
            math(EXPR _value "0x${_digit}")
            list(GET _tavro_hex_bits ${_value} _nibble)
            string(APPEND _bits ${_nibble})
        endforeach()
        list(APPEND _files_${_key} ${_abs})
        list(APPEND _bits_${_key} ${_bits})
    endforeach()
    foreach(_key ${_dirs})
        list(LENGTH _files_${_key} _count)
        math(EXPR _last "${_count} - 1")
        set(_pending "b")   # bit-string prefixes still to place, each after a "b" (the first is the empty one)
        list(LENGTH _pending _left)
        while(_left GREATER 0)
            list(POP_BACK _pending _prefix)
            string(SUBSTRING "${_prefix}" 1 -1 _prefix)
            string(LENGTH "${_prefix}" _depth)
            set(_members)
            foreach(_i RANGE ${_last})
                list(GET _bits_${_key} ${_i} _bits)
                string(SUBSTRING ${_bits} 0 ${_depth} _head)
                if(_head STREQUAL _prefix)
                    list(GET _files_${_key} ${_i} _file)
                    list(APPEND _members ${_file})
                endif()
            endforeach()
            list(LENGTH _members _size)
            if(_size GREATER _batch AND _depth LESS 32)
                list(APPEND _pending "b${_prefix}0" "b${_prefix}1")
            elseif(_size GREATER 0)
                if(_prefix STREQUAL "")
                    set(_group ${_key})
                else()
                    set(_group ${_key}_${_prefix})
                endif()
                set_source_files_properties(${_members} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${_group})
            endif()
            list(LENGTH _pending _left)
        endwhile()
    endforeach()
    set_property(TARGET ${target} PROPERTY UNITY_BUILD_MODE GROUP)
endfunction()

function(_tavro_collect_targets dir out)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_sub ${_subdirs})
        _tavro_collect_targets(${_sub} _more)
        list(APPEND _targets ${_more})
    endforeach()
    set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Whether a target's direct imported dependencies define macros (pkg-config's -D_REENTRANT for SDL2): GCC refuses a
# precompiled header made without them ("not used because `_REENTRANT' is defined"), so such a target precompiles the
# standard headers itself.
function(_tavro_imports_define_macros target out)
    set(_found FALSE)
    get_target_property(_libs ${target} LINK_LIBRARIES)
    foreach(_lib ${_libs})
        if(TARGET ${_lib})
            get_target_property(_imported ${_lib} IMPORTED)
            if(_imported)
                get_target_property(_opts ${_lib} INTERFACE_COMPILE_OPTIONS)
                get_target_property(_defs ${_lib} INTERFACE_COMPILE_DEFINITIONS)
                if(_defs OR "${_opts}" MATCHES "(^|;)-D")
                    set(_found TRUE)
                endif()
            endif()
        elseif(_lib MATCHES "^PkgConfig::(.+)$")
            # A pkg-config target imported in a subfolder is not visible here; its flags are in the cache.
            if("$CACHE{${CMAKE_MATCH_1}_CFLAGS_OTHER}" MATCHES "(^|;)-D")
                set(_found TRUE)
            endif()
        endif()
    endforeach()
    set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists.txt, when every target exists: marks the files listed above and
# gives each compiled target its precompiled header.
function(tavro_finish_build_setup)
    if(TAVRO_PRECOMPILED_HEADERS)
        # The standard headers' precompiled header, built once for every library and program.
        set(_pch_src ${CMAKE_BINARY_DIR}/tavro_pch_std.cpp)
        if(NOT EXISTS ${_pch_src})
            file(WRITE ${_pch_src} "// Builds the shared precompiled header (cmake/BuildSpeed.cmake).\n")
        endif()
        add_library(tavro_pch_std OBJECT ${_pch_src})
        target_precompile_headers(tavro_pch_std PRIVATE ${TAVRO_PCH_STD})
    endif()
    foreach(_skip ${TAVRO_UNITY_SKIP})
        if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${_skip})
            message(AUTHOR_WARNING "TAVRO_UNITY_SKIP names ${_skip}, which does not exist")
        endif()
    endforeach()
    _tavro_collect_targets(${CMAKE_SOURCE_DIR} _targets)
    foreach(_target ${_targets})
        get_target_property(_type ${_target} TYPE)
        if(NOT _type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        if(_target IN_LIST TAVRO_UNITY_OFF_TARGETS)
            set_property(TARGET ${_target} PROPERTY UNITY_BUILD OFF)
        endif()
        get_target_property(_sources ${_target} SOURCES)
        foreach(_skip ${TAVRO_UNITY_SKIP})
            foreach(_src ${_sources})
                if(_src STREQUAL "${CMAKE_SOURCE_DIR}/${_skip}")
                    set_source_files_properties(${_src} TARGET_DIRECTORY ${_target}
                                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
                endif()
            endforeach()
        endforeach()
        get_target_property(_unity ${_target} UNITY_BUILD)
        if(_unity)
            _tavro_unity_groups(${_target})
        endif()
        # Test code: the test programs, their support library and the fixtures they share (TAVRO_TEST_CODE).
        get_target_property(_test_code ${_target} TAVRO_TEST_CODE)
        if(_target MATCHES "_tests$" OR _target STREQUAL "tavro_test_support")
            set(_test_code ON)
        endif()
        if(NOT TAVRO_OPTIMIZE_TESTS AND _test_code)
            # After the build type's -O2 on the command line, so it wins; the precompiled header of the test programs
            # is built by tavro_test_support with the same flag.
            target_compile_options(${_target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
        endif()
        if(NOT TAVRO_PRECOMPILED_HEADERS)
            continue()
        endif()
        get_target_property(_pch ${_target} PRECOMPILE_HEADERS)
        get_target_property(_reuse ${_target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(_nopch ${_target} TAVRO_NO_PCH)
        if(_pch OR _reuse OR _nopch)
            continue()
        endif()
        if(_target STREQUAL "tavro_test_support")
            target_precompile_headers(${_target} PRIVATE ${TAVRO_PCH_TESTS})
        elseif(_test_code AND TARGET tavro_test_support)
            set_property(TARGET ${_target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM tavro_test_support)
        else()
            # One header for all: a precompiled header costs about as much as two small files, and each library
            # building its own spent some 150 CPU s of a cold build. GCC checks that it fits each user (-Winvalid-pch
            # warns when it does not).
            _tavro_imports_define_macros(${_target} _defines)
            if(_defines)
                target_precompile_headers(${_target} PRIVATE ${TAVRO_PCH_STD})
            else()
                set_property(TARGET ${_target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM tavro_pch_std)
            endif()
        endif()
    endforeach()
endfunction()
