# The "BuildMetadata" data asset: the facts of this build (product name,
# version, source revision, build tag) as JSON at the root of the generated
# resources, ${CMAKE_BINARY_DIR}/generated/Resources/BuildMetadata.json.
#
# Included once from the top-level CMakeLists.txt after project(). The asset is
# rewritten by a target that runs on every build, so a new git HEAD shows up
# without reconfiguring; the file is only touched when its content changes.
#
# The same file is also the script that writes the asset (cmake -P), so the
# field names live in one place.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: OUTPUT, PRODUCT, VERSION, BUILD_TAG, SOURCE_DIR, GIT_EXECUTABLE.
  function(_solvane_json_text value out)
    # Quotes and backslashes are escaped; line breaks and tabs have no place in
    # these values and are dropped rather than escaped.
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REGEX REPLACE "[\t\r\n]" "" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
  endfunction()

  set(git_hash "unknown")
  if(GIT_EXECUTABLE)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short HEAD
      RESULT_VARIABLE git_result
      OUTPUT_VARIABLE git_output
      ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_result EQUAL 0 AND NOT git_output STREQUAL "")
      set(git_hash "${git_output}")
    endif()
  endif()

  # Android version codes must grow with every release: major, minor and patch
  # in fixed-width slots (1.2.3 -> 1002003).
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.?([0-9]*)" _ "${VERSION}")
  set(major "${CMAKE_MATCH_1}")
  set(minor "${CMAKE_MATCH_2}")
  set(patch "${CMAKE_MATCH_3}")
  if(major STREQUAL "")
    set(version_code -1)
  else()
    if(patch STREQUAL "")
      set(patch 0)
    endif()
    math(EXPR version_code "${major} * 1000000 + ${minor} * 1000 + ${patch}")
  endif()

  _solvane_json_text("${PRODUCT}" product_json)
  _solvane_json_text("${VERSION}" version_json)
  _solvane_json_text("${git_hash}" git_json)
  _solvane_json_text("${BUILD_TAG}" tag_json)
  set(content "{\n")
  string(APPEND content "  \"internalProductName\": ${product_json},\n")
  string(APPEND content "  \"version\": ${version_json},\n")
  string(APPEND content "  \"gitHash\": ${git_json},\n")
  string(APPEND content "  \"androidVersionCode\": ${version_code},\n")
  string(APPEND content "  \"iosBuildVersion\": \"\",\n")
  string(APPEND content "  \"buildTag\": ${tag_json}\n")
  string(APPEND content "}\n")

  set(previous "")
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
    message(STATUS "Build metadata: ${VERSION} ${git_hash} ${BUILD_TAG}")
  endif()
  return()
endif()

include_guard(GLOBAL)

set(SOLVANE_BUILD_TAG "dev" CACHE STRING "Build tag written into the BuildMetadata asset")
set(SOLVANE_GENERATED_RESOURCES_DIR "${CMAKE_BINARY_DIR}/generated/Resources"
    CACHE INTERNAL "Data assets the build generates; searched before assets/Resources")

find_package(Git QUIET)

add_custom_target(solvane_build_metadata ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${SOLVANE_GENERATED_RESOURCES_DIR}"
  COMMAND "${CMAKE_COMMAND}"
    "-DOUTPUT=${SOLVANE_GENERATED_RESOURCES_DIR}/BuildMetadata.json"
    "-DPRODUCT=Solvane"
    "-DVERSION=${PROJECT_VERSION}"
    "-DBUILD_TAG=${SOLVANE_BUILD_TAG}"
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DGIT_EXECUTABLE=${GIT_EXECUTABLE}"
    -P "${CMAKE_CURRENT_LIST_FILE}"
  BYPRODUCTS "${SOLVANE_GENERATED_RESOURCES_DIR}/BuildMetadata.json"
  COMMENT "Writing the build metadata asset"
  VERBATIM)

# Wired once every target exists, wherever the include stands: the layer that
# reads the asset waits for it, so every executable linking it does too, and
# the engine learns where generated assets live.
function(_solvane_wire_build_metadata)
  if(TARGET solvane_foundation)
    add_dependencies(solvane_foundation solvane_build_metadata)
  endif()
  if(TARGET solvane_engine)
    get_target_property(engine_type solvane_engine TYPE)
    set(scope PUBLIC)
    if(engine_type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    endif()
    target_compile_definitions(solvane_engine ${scope}
      "SOLVANE_GENERATED_RESOURCES_DIR=\"${SOLVANE_GENERATED_RESOURCES_DIR}\"")
  endif()
endfunction()
cmake_language(DEFER CALL _solvane_wire_build_metadata)
