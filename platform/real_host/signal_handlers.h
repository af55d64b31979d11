#pragma once
// Every signal that ends the run puts the console back as a normal end would, says why on
// standard error and dies of the same signal; Ctrl+Z gives the shell its console back
// until the viewer is continued.
void install_signal_handlers();
