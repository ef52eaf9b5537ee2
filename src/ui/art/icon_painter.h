#pragma once
#include "ui/art/pen.h"

// Round badges and small icons, each in a box of 100 x 100 pen units.
enum class BadgeMark { Star, Note, Alert, New, Hot, Premium };
void PaintBadge(const Pen& pen, BadgeMark mark);

enum class IconShape { Lock, Play, Heart, HeartEmpty, Gift, Quest, Shop, Settings, Back, Advert, Check, Clock };
void PaintIcon(const Pen& pen, IconShape shape);
