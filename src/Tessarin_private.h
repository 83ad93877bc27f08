#pragma once
// Version and product identity, shared by the about box, the update check
// and the Windows resources.

#define PRODUCT_NAME "Tessarin"
#define PRODUCT_VERSION "1.1.0"
#define PRODUCT_BUILD 299
#define PRODUCT_VENDOR "Zamphire Software"
#define PRODUCT_DESCRIPTION "An interface for manipulating bitwise decimal numbers."
#define PRODUCT_COPYRIGHT "Copyright (C) 2026 Zamphire Software"
#define PRODUCT_LICENCE_LINE "Released under the MIT License."

#define FILE_VERSION_RC 1, 1, 0, PRODUCT_BUILD
#define PRODUCT_VERSION_RC 1, 1, 0, PRODUCT_BUILD
