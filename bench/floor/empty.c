/* empty.c: the floor of a program's start and end, linked statically. */
int main(void) { return 0; }
