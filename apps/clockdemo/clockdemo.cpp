// clockdemo - shows one clock control in a window.
int main() { return 0; }
