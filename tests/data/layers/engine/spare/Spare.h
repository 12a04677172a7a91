#pragma once
// Builds on low in modules.txt but includes nothing of it.
