// kill_test.cpp placeholder
