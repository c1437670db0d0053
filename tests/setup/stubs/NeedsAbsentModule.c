/* A module that needs the absent library. */
int BrindleAbsentLibrary(void);

int BrindleNeedsAbsentLibrary(void) {
    return BrindleAbsentLibrary();
}
