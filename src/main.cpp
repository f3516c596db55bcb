// The cubiclove command: plays the game, or runs a script headless.
int main() { return 0; }
