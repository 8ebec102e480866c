#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("Tessivo");
    return 0;
}
