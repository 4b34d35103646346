// The program the layer libraries are linked into, whole, to show that each has all it needs.
int main() { return 0; }
