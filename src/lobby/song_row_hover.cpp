/*
 * Passes the mouse entering or leaving a song row to the preview found among its parents, and does
 * nothing when the row or preview is missing.
 */
#include "lobby/song_row_hover.h"

#include "lobby/item_list_music.h"
#include "lobby/song_preview.h"

void SongRowHover::OnPointerEnter() {
  auto* row = gameObject()->GetComponent<ItemListMusic>();
  auto* preview = gameObject()->GetComponentInParent<SongPreview>();
  if (row && preview) preview->OnRowHovered(*row);
}

void SongRowHover::OnPointerExit() {
  auto* row = gameObject()->GetComponent<ItemListMusic>();
  auto* preview = gameObject()->GetComponentInParent<SongPreview>();
  if (row && preview) preview->OnRowUnhovered(*row);
}
