/* A library that is built where no loader looks: what links it cannot start. */
int BrindleAbsentLibrary(void) {
    return 1;
}
