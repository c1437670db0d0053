/* A program that needs the absent library. */
int BrindleAbsentLibrary(void);

int main(void) {
    return BrindleAbsentLibrary();
}
