#pragma once

#include "ui/manager/RuleTreeItem.h"
#include "window/drawing/Image.h"

// The disc that tells how an item fared in the last run.
enum eItemImage
{
    IMAGE_WHITE,
    IMAGE_GREY,
    IMAGE_RED,
    IMAGE_GREEN,
    IMAGE_OLIVE,
    IMAGE_RED_GREEN,
    IMAGE_OLIVE_GREEN,
    IMAGE_RED_OLIVE,
    IMAGE_OLIVE_GREEN_RED
};

// The check box before it. The codes are those of eCatalogState.
enum eStateImage
{
    STATE_NO_BOX = 0,
    STATE_EMPTY = CATALOG_NONE,
    STATE_ENABLED = CATALOG_ENABLED,
    STATE_DISABLED = CATALOG_DISABLED
};

// In the order of the two enumerations.
CImageList DrawItemImages();
CImageList DrawStateImages();

eItemImage GetStatusImage(int doneStatus);
eItemImage GetItemImage(const RuleTreeItem& record);
