# The backend-independent sources of the platform contract suite; a backend
# adds its own <backend>_contract_env.cpp and links GoogleTest's main.
set(PLATFORM_CONTRACT_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ContractTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_contract_test.cpp)
