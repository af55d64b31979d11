#include "core/main_loop.h"
#include "core/start_up.h"

int main()
{
    start_up();
    main_loop();
}
